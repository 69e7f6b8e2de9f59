/*
 * Covers the .QSN reader from single lines up to whole files. The first tests call parse_qsn_entry
 * and parse_reply_count on bare strings. The ReadQsnTest cases write a text to FORUM.QSN, run
 * read_qsn on it and look at the forum data and the side store, including what a second read does
 * to the results of the first.
 */
#include "marker/qsn_reader.h"

#include <gtest/gtest.h>

#include "marker/qsn_text_fixture.h"
#include "marker/terminal/runtime_error.h"
#include "testing/scenario.h"

namespace marker {
namespace {

// The name is all that follows "/ ", so a second blank there stays in it, as in " Hardware". In
// the "9:" line the first "S 12 /" cannot be the tail, because a subject needs at least one
// character before the tail's blanks; the subject is then "S 12 /" and the name is empty.
TEST(QsnEntryLine, FieldsOfAnEntryLine) {
  const struct {
    std::string line, number, subject, section, name;
  } cases[] = {
      {"1234: Modem help  S 3 / Hardware", "1234", "Modem help", "3",
       "Hardware"},
      {"1250: MODEM HELP   S 3 /  Hardware", "1250", "MODEM HELP", "3",
       " Hardware"},
      // The tail does not fit at the first " S 2": "issue" follows.
      {"77: Re: S 2 issue   S 2 / Misc", "77", "Re: S 2 issue", "2", "Misc"},
      // A stretch of the tail's form inside the subject cuts it there.
      {"5: a S 1 / b S 2 / c", "5", "a", "1", "b S 2 / c"},
      {"9: S 12 /  S 12 / ", "9", "S 12 /", "12", ""},
      {"42: x S 123 / \xb3\xc4", "42", "x", "123", "\xb3\xc4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<QsnEntry> entry = parse_qsn_entry(c.line);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->number, c.number);
    EXPECT_EQ(entry->subject, c.subject);
    EXPECT_EQ(entry->section, c.section);
    EXPECT_EQ(entry->name, c.name);
  }
}

// An entry must begin with a digit in the first column, which is why the indented reply line
// fails. The reader tries this parser on each line where an entry may start, so a stray reply line
// is passed over there.
TEST(QsnEntryLine, LinesThatAreNoEntry) {
  for (std::string line : {
           "",
           ": Modem help  S 3 / Hardware",     // no message number
           "12 : Modem help  S 3 / Hardware",  // blank before the colon
           "12:Modem help  S 3 / Hardware",    // no blank after the colon
           "12: Modem help  S 3 /Hardware",    // no blank after "/"
           "12: Modem help  S 3/ Hardware",    // no blank before "/"
           "12: Modem help S3 / Hardware",     // no blank after "S"
           "12: Modem help  S  / Hardware",    // no section number
           "12: Modem help  S 3a / Hardware",  // the digits run on
           "12:  S 3 / Hardware",              // nothing before the tail
           "   2 replies",
       })
    EXPECT_FALSE(parse_qsn_entry(line)) << "'" << line << "'";
}

// Trying the tail at each of the 200000 blanks would scan the rest of the run every time, some 20
// billion steps. The parser tries only the first blank of a run. The second half shows that the
// long run still belongs to the subject when a real tail follows later.
TEST(QsnEntryLine, ALongLineOfBlanksIsReadInLinearTime) {
  std::string line = "1: x" + std::string(200000, ' ') + "y";
  EXPECT_FALSE(parse_qsn_entry(line));
  line += "  S 1 / z";
  std::optional<QsnEntry> entry = parse_qsn_entry(line);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->subject, "x" + std::string(200000, ' ') + "y");
}

// The form needs leading blanks, digits, blanks and a lower-case "rep"; what follows "rep" is not
// looked at. 65537 is built digit by digit: 6553 * 10 + 7 wraps past 65535 to 1.
TEST(QsnReplyLine, RepliesCountOnlyInTheirForm) {
  const struct {
    std::string line;
    int replies;
  } cases[] = {
      {"   2 replies", 2}, {"   0 rep", 0},
      {" 17  reply", 17},  {"2 replies", 0},
      {"   2replies", 0},  {"   2 Replies", 0},
      {"   x replies", 0}, {"", 0},
      {"    ", 0},         {"   65537 replies", 1},  // the 16-bit count wraps
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_reply_count(c.line), c.replies) << "'" << c.line << "'";
}

class ReadQsnTest : public ::testing::Test {
 protected:
  ReadQsnTest() { build_catalogue(g); }

  // Reads text as the forum's .QSN file.
  bool read(const std::string& text) {
    // Writing the same name again lets one test read several texts in turn through the same g.
    s.dir().write_file("FORUM.QSN", text);
    TextFileReader file(s.host().files, "FORUM.QSN");
    EXPECT_TRUE(file.ok());
    return read_qsn(g, file);
  }

  // A thread record holds only a handle, so the text has to be fetched. The handle serves until
  // the next read, which releases the stored subjects.
  std::string entry_of(const ThreadRecord& thread) {
    return g.store.fetch(thread.subject);
  }

  // Must stand before g: members are built in the order of declaration, and g takes its host from
  // s.
  test_support::Scenario s;
  Gleaner g{s.host()};
};

// Each entry counts as one message plus its replies: 1 + 2 and 1 + 0 make 4. The stored subject is
// that of the first entry, while the section name is overwritten by each entry, so the last one
// stays. The mark keeps its blank because append mode is off.
TEST_F(ReadQsnTest, EntriesOfOneThreadAreMerged) {
  ASSERT_TRUE(
      read("1234: Modem help  S 3 / Hardware\r\n   2 replies\r\n"
           "1250: MODEM HELP   S 3 /  Hardware\r\n   0 rep\r\n"));
  const ForumData& forum = g.forum;
  ASSERT_EQ(forum.thread_count, 1);
  ASSERT_EQ(forum.threads.size(), 1u);
  const ThreadRecord& thread = forum.threads[0];
  EXPECT_EQ(thread.mark, ' ');
  EXPECT_EQ(thread.count, 4);
  EXPECT_EQ(thread.numbers, "1234/1250/");
  EXPECT_EQ(entry_of(thread), " 3Modem help");
  EXPECT_EQ(forum.section_names.at(" 3"), " Hardware");
  EXPECT_TRUE(forum.thread_table.empty());
}

// Section 3 comes before 12 because its field is " 3" and a blank sorts before "1". Sorting uses
// the lower-cased key, but the entries come back as first read. The two betas stay apart since
// their sections differ. The empty second lines count as no replies.
TEST_F(ReadQsnTest, ThreadsAreSortedBySectionThenLowerCaseSubject) {
  ASSERT_TRUE(
      read("1: beta  S 12 / Twelve\r\n\r\n"
           "2: Beta  S 3 / Three\r\n\r\n"
           "3: alpha  S 12 / Twelve\r\n\r\n"
           "4: Zulu  S 3 / Three\r\n\r\n"
           "5: ALPHA  S 3 / Three\r\n\r\n"));
  std::vector<std::string> order;
  for (const ThreadRecord& thread : g.forum.threads)
    order.push_back(entry_of(thread));
  EXPECT_EQ(order, (std::vector<std::string>{" 3ALPHA", " 3Beta", " 3Zulu",
                                             "12alpha", "12beta"}));
  EXPECT_EQ(g.forum.section_names.size(), 2u);
}

// The line after an entry is consumed as its reply line whatever it holds, so "no reply line here"
// adds 0 and the count is 1. The NUL is appended as a character because a string built from a
// literal would end there.
TEST_F(ReadQsnTest, MalformedLinesAreSkippedAndALastEntryLineIsDropped) {
  ASSERT_TRUE(read(std::string("Forum IBMSYS  12-Jan-88\r\n"
                               "\r\n"
                               "10: Kept  S 1 / One\r\n"
                               "no reply line here\r\n"
                               "\x01\xff") +
                   '\0' + "garbage\r\n" + "11: Dropped  S 1 / One"));
  ASSERT_EQ(g.forum.thread_count, 1);
  EXPECT_EQ(entry_of(g.forum.threads[0]), " 1Kept");
  EXPECT_EQ(g.forum.threads[0].count, 1);
}

// The tab after "/" starts in column 22 and becomes two blanks. One belongs to the tail and the
// other stays in the name, giving " x". The reply line turns into eight blanks and "3 replies",
// hence 1 + 3.
TEST_F(ReadQsnTest, TabsAreReadAsBlanksToTheNextMultipleOf8) {
  ASSERT_TRUE(read("9:\tTabbed\tS 12 /\tx\r\n\t3 replies\r\n"));
  EXPECT_EQ(entry_of(g.forum.threads[0]), "12Tabbed");
  EXPECT_EQ(g.forum.section_names.at("12"), " x");
  EXPECT_EQ(g.forum.threads[0].count, 4);
}

// The character \x1a is the DOS end-of-file mark, so the entry behind it in the third text is not
// seen.
TEST_F(ReadQsnTest, AFileWithoutEntriesHoldsNoThread) {
  for (std::string text : {std::string(), std::string("junk\r\n\x1a"),
                           std::string("\x1a"
                                       "1: a  S 1 / b\r\n\r\n")}) {
    EXPECT_FALSE(read(text)) << "'" << text << "'";
    EXPECT_EQ(g.forum.thread_count, 0);
  }
}

// One marked number is enough for a thread, wherever it stands. Number 21 is not in the old file
// but must not undo the "y" that 20 gave, and 31 must raise the "n" that 30 left.
TEST_F(ReadQsnTest, AppendModeMarksThreadsFoundInTheOldMarkFile) {
  g.forum.append_mode = true;
  g.forum.marked_numbers = {"20", "31"};
  ASSERT_TRUE(
      read("20: Marked first  S 1 / One\r\n\r\n"
           "21: Marked first  S 1 / One\r\n\r\n"
           "30: Marked later  S 1 / One\r\n\r\n"
           "31: Marked later  S 1 / One\r\n\r\n"
           "40: Not marked  S 1 / One\r\n\r\n"));
  std::string marks;
  for (const ThreadRecord& thread : g.forum.threads) marks += thread.mark;
  EXPECT_EQ(marks, "yyn");  // first, later, not (in key order)
  EXPECT_TRUE(g.forum.marked_numbers.empty());
}

// An equal handle shows that the new subject took the place of the old one. Replacing g.forum does
// not free the store; the release happens at the start of read_qsn.
TEST_F(ReadQsnTest, TheNextForumReleasesTheSubjectsOfThePreviousOne) {
  ASSERT_TRUE(read("1: One  S 1 / a\r\n\r\n2: Two  S 1 / a\r\n\r\n"));
  SideHandle first = g.forum.threads[0].subject;
  g.forum = ForumData{};
  ASSERT_TRUE(read("3: Three  S 1 / a\r\n\r\n"));
  EXPECT_EQ(g.forum.threads[0].subject, first);
  EXPECT_EQ(entry_of(g.forum.threads[0]), " 1Three");
}

// The entry is cut to 80 characters, 2 for the section and 78 of the subject.
TEST_F(ReadQsnTest, AnOverlongSubjectIsKeptToWhatAFetchGives) {
  std::string subject(500, 's');
  ASSERT_TRUE(read("1: " + subject + "  S 1 / a\r\n\r\n"));
  EXPECT_EQ(entry_of(g.forum.threads[0]), " 1" + subject.substr(0, 78));
  // The store grows by those 80 characters and 2 more bytes for the entry.
  EXPECT_EQ(g.store.free_position() - g.store.mark(), 2 + 80);
}

TEST_F(ReadQsnTest, AFullSideStoreIsARunTimeError) {
  // More threads of the longest subjects than the area holds, even with the
  // whole catalogue room to spare.
  const int threads =
      kSideStoreThreads + kSideStoreCatalogueRoom / (2 + 80) + 1;
  // The error is caught by hand because its code and statement number are checked too.
  try {
    read(generated_qsn(threads, 78));
    FAIL() << "the subjects fitted";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.error(), kOutOfStringSpace);
    EXPECT_EQ(e.statement(), 250);
  }
  // Less room than one such entry needs is left, so the error came from a full store and not
  // earlier.
  EXPECT_LT(g.store.free_bytes(), 2 + 80);
}

}  // namespace
}  // namespace marker
