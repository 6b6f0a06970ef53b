// The consent manager's decision at start-up and what it stores.
#include "consent/gdpr_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/file_utils.h"
#include "engine/user_default.h"
#include "state/host_bridge.h"

namespace {

// A host that knows the consent class, or (country unset) lacks its methods.
class CountryHost : public HostTransport {
 public:
  // Any method reports success here, so the manager goes on as if the host had done the work. The
  // page address is taken from the first argument of the open call, and the empty check keeps
  // args[0] from being read when there is none.
  bool call_static(const char*, const char* method, const char*, const std::vector<HostArg>& args) override {
    if (std::strcmp(method, "gdpr_openUrl") == 0 && !args.empty()) opened = std::get<std::string>(args[0]);
    return true;
  }
  std::optional<std::string> call_static_string(const char*, const char* method, const char*,
                                                const std::vector<HostArg>&) override {
    // An unset country gives the same nullopt as a method the host doesn't have, while an empty
    // string is still an answer. The tests need both, since the manager meets them by different
    // paths.
    if (std::strcmp(method, "gdpr_getCountry") == 0) return country;
    return std::nullopt;
  }
  std::optional<std::string> country;
  std::string opened;
};

class GdprManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders of tests running side by side apart. The
    // same name comes back when a test calls SetUp again, so the old folder is removed first.
    dir_ = std::filesystem::temp_directory_path() / ("tess-gdpr-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The folder is set before the reload, so the settings are read from the new empty folder and
    // not from where the last test wrote.
    engine::FileUtils::instance().set_writable_path(dir_.string() + "/");
    engine::UserDefault::instance().reload();
    set_host_transport(&host_);
  }
  void TearDown() override {
    // The host pointer is cleared before host_ goes away with the fixture, so the global transport
    // isn't left pointing at a destroyed object.
    GdprManager::purgeGdprManager();
    set_host_transport(nullptr);
    std::filesystem::remove_all(dir_);
  }
  // A start of the application: a fresh manager reading the stored settings.
  bool start() {
    GdprManager::purgeGdprManager();
    engine::UserDefault::instance().reload();
    return GdprManager::getInstance()->checkGdprOn();
  }
  std::filesystem::path dir_;
  CountryHost host_;
};

TEST_F(GdprManagerTest, CountriesAreReadAsTwoOrThreeLetterCodesWithoutCase) {
  struct Case {
    std::optional<std::string> country;
    bool asked;
    bool unknown;
  };
  const Case cases[] = {
      {"DE", true, false},
      {"de", true, false},
      {"DEU", true, false},
      {"deu", true, false},
      {"no", true, false},
      // Three-letter codes are the countries' own, not their first two letters.
      {"AUT", true, false},
      {"PRT", true, false},
      {"SWE", true, false},
      {"POL", true, false},
      {"DNK", true, false},
      {"IRL", true, false},
      {"ISR", false, false},
      {"SEN", false, false},
      {"CH", false, false},
      {"CHE", false, false},
      {"US", false, false},
      {"D", false, false},
      {"DEUT", false, false},
      {"NULL", false, true},
      {"null", false, true},
      {"", false, true},
      // A host without the method leaves the country empty.
      {std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country.value_or("<no method>"));
    // All rows share one test, so the fixture is rebuilt by hand to keep a row's stored settings
    // out of the next. host_ is a member and survives this, so the country is set again for each
    // row.
    TearDown();
    SetUp();
    host_.country = c.country;
    EXPECT_EQ(start(), c.asked);
    GdprManager* m = GdprManager::getInstance();
    EXPECT_EQ(m->showConsent, c.asked);
    EXPECT_EQ(m->consentOn, c.asked);
    EXPECT_EQ(m->countryUnknown, c.unknown);
    // A missing method and an empty answer both read as "", but the text "null" is handed back as
    // it came even though it counts as unknown.
    EXPECT_EQ(m->getCountry(), c.country.value_or(""));
    // Nothing is recorded before an answer: a later start from a listed country still asks.
    EXPECT_TRUE(m->getGdprCheckOn());
    EXPECT_FALSE(m->getGdprAgree());
  }
}

TEST_F(GdprManagerTest, AnswersDecideWhetherTheNextStartAsksAgain) {
  host_.country = "FR";
  ASSERT_TRUE(start());
  GdprManager::getInstance()->setAgree();
  EXPECT_FALSE(start()) << "agreed: never asked again";
  EXPECT_TRUE(GdprManager::getInstance()->consentOn) << "the stored agreement is loaded";

  GdprManager::getInstance()->setDisAgree();
  EXPECT_FALSE(GdprManager::getInstance()->consentOn);
  // Both answers make start() return false, so consentOn is what tells them apart. consentApplies
  // stays true because it follows the country, FR, and not the answer.
  EXPECT_FALSE(start()) << "declined is an answer: the start goes on, the options slide asks again";
  EXPECT_FALSE(GdprManager::getInstance()->consentOn);
  EXPECT_TRUE(GdprManager::getInstance()->consentApplies());
}

TEST_F(GdprManagerTest, AnUnknownOrUnlistedCountryRecordsNoAnswer) {
  for (const char* first : {"", "null", "CH"}) {
    SCOPED_TRACE(first);
    TearDown();
    SetUp();
    host_.country = first;
    EXPECT_FALSE(start());
    EXPECT_FALSE(GdprManager::getInstance()->consentApplies());
    host_.country = "FR";
    EXPECT_TRUE(start()) << "a later start from a listed country asks";
  }
}

TEST_F(GdprManagerTest, DetailPageIsOnTheConfiguredServer) {
  host_.country = "DE";
  start();
  GdprManager::getInstance()->goDetailView();
  EXPECT_EQ(host_.opened, std::string(kGdprDefaultServer) + "/GdprServer/aosdesc.html");
  engine::UserDefault::instance().set_string_for_key(kGdprServerKey, "https://privacy.example.org/");
  GdprManager::getInstance()->goDetailView();
  // No start lies between storing the address and this call, so the setting is read when the page
  // is opened. The stored address ends in a slash, yet the result has just one before the path.
  EXPECT_EQ(host_.opened, "https://privacy.example.org/GdprServer/aosdesc.html");
}

}  // namespace
