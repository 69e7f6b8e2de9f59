// The texts of the end-of-run steps reach the terminal before the step
// they announce is done: the picture on the terminal is taken each time
// the run journal notes a step, which happens right after an EasyPlex file
// was deleted or replaced by its remainder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "merger/merge_run_rig.h"
#include "platform/state_store.h"

namespace merger {
namespace {

using rig::message;
using test_support::Scenario;

// A state store that keeps, at every record appended to a state file, the
// text the terminal shows at that moment.
class PictureAtEachRecord : public platform::StateStore {
 public:
  PictureAtEachRecord(platform::StateStore& inner,
                      const term::HeadlessTerminal& terminal)
      : inner_(inner), terminal_(terminal) {}

  const std::vector<std::string>& pictures() const { return pictures_; }

  bool available() const override { return inner_.available(); }
  dos::Status read(const std::string& name, std::string* bytes) override {
    return inner_.read(name, bytes);
  }
  dos::Status open_append(
      const std::string& name,
      std::unique_ptr<platform::StateAppender>* file) override {
    return noted(inner_.open_append(name, file), file);
  }
  dos::Status create(const std::string& name,
                     std::unique_ptr<platform::StateAppender>* file) override {
    return noted(inner_.create(name, file), file);
  }
  dos::Status remove(const std::string& name) override {
    return inner_.remove(name);
  }
  dos::Status rename(const std::string& from, const std::string& to) override {
    return inner_.rename(from, to);
  }

 private:
  class Appender : public platform::StateAppender {
   public:
    Appender(std::unique_ptr<platform::StateAppender> inner,
             PictureAtEachRecord& owner)
        : inner_(std::move(inner)), owner_(owner) {}
    dos::Status append(const void* data, size_t n) override {
      owner_.pictures_.push_back(owner_.terminal_.screen_text());
      return inner_->append(data, n);
    }
    dos::Status sync() override { return inner_->sync(); }

   private:
    std::unique_ptr<platform::StateAppender> inner_;
    PictureAtEachRecord& owner_;
  };

  dos::Status noted(dos::Status status,
                    std::unique_ptr<platform::StateAppender>* file) {
    if (status.ok())
      *file = std::make_unique<Appender>(std::move(*file), *this);
    return status;
  }

  platform::StateStore& inner_;
  const term::HeadlessTerminal& terminal_;
  std::vector<std::string> pictures_;
};

TEST(EndOfRunProgress, EachStepIsShownBeforeItIsNoted) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> keys;
    std::vector<std::string> shown;
  } cases[] = {
      {"delete",
       {"/D", "/A"},
       {},
       {"  Deleting EASYPLEX.MSG and EASYPLEX.SAV..."}},
      {"quit with the delete setting",
       {"/D"},
       {"Enter", "Alt-Q", "Enter"},
       {"  Updating EASYPLEX.MSG...", "  Updating EASYPLEX.SAV..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.dir().write_file("EASYPLEX.MSG",
                       message("Ann Archer 100,1", "01-Mar-92 10:00") +
                           message("Bob Baker 200,2", "03-Mar-92 10:00"));
    s.dir().write_file("EASYPLEX.SAV",
                       message("Ann Archer 100,1", "02-Mar-92 10:00") +
                           message("Bob Baker 200,2", "04-Mar-92 10:00"));
    s.script(test_support::keys_of(c.keys));
    std::vector<std::string> pictures;
    int status = s.run([&](platform::Host& h) {
      PictureAtEachRecord noting(h.state, s.terminal());
      platform::Host host{h.env, h.files, h.clock, h.screen,
                          h.out, h.err,   noting};
      int end = pigeon_run(host, c.args);
      pictures = noting.pictures();
      return end;
    });
    EXPECT_EQ(status, 0);
    for (const std::string& text : c.shown) {
      bool seen = false;
      for (const std::string& picture : pictures) {
        seen = seen || picture.find(text) != std::string::npos;
      }
      EXPECT_TRUE(seen) << text;
    }
    // The farewell takes the same line at the end.
    EXPECT_EQ(s.screen_text().find(c.shown[0]), std::string::npos);
  }
}

}  // namespace
}  // namespace merger
