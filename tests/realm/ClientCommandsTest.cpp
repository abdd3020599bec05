// Every command the client can send is answered by this realm. The client's command names are
// read from its sources: a name is a text "family.method", or a family prefix joined to a
// method where a service builds its commands from one ("activity_reward." + "login_reward").
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "realm/RealmFixture.h"

namespace hm::realm::test {

namespace {

namespace fs = std::filesystem;

std::string readSource(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void addAll(const std::string& text, const std::regex& pattern, const std::string& prefix,
            std::set<std::string>& names) {
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    names.insert(prefix + (*it)[1].str());
}

// The command names one source file sends.
void commandsOf(const std::string& text, std::set<std::string>& names) {
  static const std::regex kFile(R"(\.(png|json|xml|mp4|plist|ttf|otf|ogg|wav|svg|tmx|txt)$)");
  static const std::regex kLiteral(R"re("([a-z_]+\.[A-Za-z_0-9]+)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), kLiteral), end; it != end; ++it) {
    const std::string name = (*it)[1].str();
    if (!std::regex_search(name, kFile) && name.rfind("app.", 0) != 0) names.insert(name);
  }
  // A prefix constant, `constexpr const char* kPrefix = "family.";`, and the methods joined to
  // it: directly (`std::string(kPrefix) + "method"`) or through a helper that takes the
  // method as `const char* command` and joins it (`helper("method", ...)`).
  static const std::regex kPrefix(R"re((k[A-Za-z]+) = "([a-z_]+\.)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), kPrefix), end; it != end; ++it) {
    const std::string constant = (*it)[1].str();
    const std::string family = (*it)[2].str();
    addAll(text, std::regex(constant + R"re(\) \+ "([A-Za-z_0-9]+)")re"), family, names);
    if (text.find(constant + ") + command") == std::string::npos) continue;
    static const std::regex kHelper(R"(::([A-Za-z]+)\(const char\* command)");
    for (std::sregex_iterator h(text.begin(), text.end(), kHelper), end; h != end; ++h)
      addAll(text, std::regex("\\b" + (*h)[1].str() + R"re(\(\s*"([A-Za-z_0-9]+)")re"), family,
             names);
  }
}

std::set<std::string> clientCommands() {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(HM_SOURCE_DIR) / "src/app")) {
    if (entry.path().extension() == ".cpp") commandsOf(readSource(entry.path()), names);
  }
  return names;
}

using ClientCommandsTest = RealmTest;

TEST_F(ClientCommandsTest, EveryCommandTheClientSendsHasAHandler) {
  const std::set<std::string> sent = clientCommands();
  // The scan itself: names of each kind are found.
  for (const char* known :
       {"account.login", "role.createRole", "heartbeat.read", "activity_reward.login_reward"})
    EXPECT_TRUE(sent.count(known)) << known << " not found in the client's sources";

  std::string unanswered;
  for (const auto& name : sent)
    if (realm().commands().find(name) == nullptr) unanswered += name + "\n";
  EXPECT_EQ(unanswered, "") << "commands the client sends and the realm does not answer";
}

// What the scan picks out of one file, on the shapes the services use.
TEST(ClientCommandScan, FindsPlainAndJoinedNames) {
  std::set<std::string> names;
  commandsOf(R"(
    constexpr const char* kPrefix = "gift.";
    void GiftProxy::claim(const char* command, Value data) {
      call(std::string(kPrefix) + command, data);
    }
    void GiftProxy::all() {
      claim("daily", {});
      call(std::string(kPrefix) + "open", {});
      call("mail.read", {});
      show("images/gift.png");
      createProxy("app.proxys");
    })",
             names);
  EXPECT_EQ(names, (std::set<std::string>{"gift.daily", "gift.open", "mail.read"}));
}

}  // namespace

}  // namespace hm::realm::test
