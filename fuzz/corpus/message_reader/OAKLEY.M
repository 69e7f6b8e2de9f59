#: 51 S7/Mail
 21-Feb-92 10:00
Sb: Welcome
Fm: Harriet Oakley 71234,501
To: Martha Ellison 70000,100

Welcome to the society, Martha.

Harriet
