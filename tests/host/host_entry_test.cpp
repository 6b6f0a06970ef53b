// The host's entry points as the host calls them: raw byte arrays and ints in,
// game-wide state and queued messages out.
#include "state/host_entry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "state/globals.h"
#include "state/host_native.h"
#include "state/host_prices.h"
#include "state/host_queue.h"
#include "state/save_files.h"
#include "state/state_fixture.h"
#include "state/state_lock.h"

namespace {

std::vector<int8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

void report(const std::string& country, const std::string& language, const std::string& version) {
  host_entry::setCountryLangVername(bytes(country), bytes(language), bytes(version));
}

std::string message_text() { return std::string(ex_cMultiPlayMsg, ex_cMultiPlayMsg + 8); }

class HostEntryTest : public StateTest {};

struct LanguageCase {
  const char* code;
  int index;
};

class LanguageCodeTest : public HostEntryTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageCodeTest, SelectsTheTableIndex) {
  ex_cLanguage = 7;
  report("", GetParam().code, "");
  EXPECT_EQ(ex_cLanguage, GetParam().index) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageCodeTest,
                         ::testing::Values(LanguageCase{"ko", 0}, LanguageCase{"en", 1}, LanguageCase{"ja_JP", 2},
                                           LanguageCase{"zh-TW", 3}, LanguageCase{"zh_TW", 3}, LanguageCase{"zh.TW", 3},
                                           LanguageCase{"zh_CN", 9}, LanguageCase{"zh", 9}, LanguageCase{"zh_HK", 9},
                                           LanguageCase{"zh_tw", 9}, LanguageCase{"es_MX", 4}, LanguageCase{"ru", 5},
                                           LanguageCase{"pt_BR", 6}, LanguageCase{"fr_CA", 7}, LanguageCase{"de", 8},
                                           LanguageCase{"it", 10}, LanguageCase{"th", 11}, LanguageCase{"in_ID", 12},
                                           LanguageCase{"id", 1}, LanguageCase{"vi", 13}, LanguageCase{"hi_IN", 14},
                                           LanguageCase{"tr", 15}, LanguageCase{"KO", 1}, LanguageCase{"k", 1},
                                           LanguageCase{"", 1},
                                           LanguageCase{"ko_KR_123456789", 0},    // 15 bytes: still read
                                           LanguageCase{"ko_KR_1234567890", 1}),  // 16 bytes: dropped, English
                         [](const auto& info) {
                           std::string name = std::string("code_") + info.param.code + "_" + std::to_string(info.index);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(HostEntryTest, CountryAndVersionAreTakenOnlyWhenTheyFit) {
  struct Case {
    const char* country;
    const char* version;
    const char* flag_after;
    const char* version_after;
  };
  const Case cases[] = {
      {"KR", "1.0", "KR", "1.0"},
      {"KOR", "12345678901", "KOR", "12345678901"},  // 3 and 11 bytes: the longest taken
      {"KORE", "123456789012", "US", "9.9"},         // 4 and 12 bytes: both left as they were
      {"", "", "US", "9.9"},                         // empty: left as they were
      {"K1", "2.0", "US", "2.0"},                    // not a code: a flag must be letters
      {"../", "3.0", "US", "3.0"},
  };
  for (const Case& c : cases) {
    std::strcpy(ex_szPlayer1Flag, "US");
    std::strcpy(ex_cVername, "9.9");
    report(c.country, "en", c.version);
    EXPECT_STREQ(ex_szPlayer1Flag, c.flag_after) << c.country;
    EXPECT_STREQ(ex_cVername, c.version_after) << c.version;
  }
}

TEST_F(HostEntryTest, LanguageCallEmptiesTheQueueAndClampsTheIndex) {
  setMultiPlaySelectId(3);
  setMultiPlaySelectId(4);
  setLanguageEtc(16, "", "");
  EXPECT_EQ(getMessageCount(), 0);
  EXPECT_EQ(ex_cLanguage, 1);
  setLanguageEtc(-1, "", "");
  EXPECT_EQ(ex_cLanguage, 1);
  setLanguageEtc(15, "", "");
  EXPECT_EQ(ex_cLanguage, 15);
}

TEST(PriceListTest, FillsSlotsFieldByField) {
  struct Case {
    const char* text;
    std::vector<const char*> slots;
  };
  const std::string f31(31, 'x'), f32(32, 'y');
  const std::string over = "A|" + f32 + "|C";
  const std::string exact = f31 + "|" + f31;
  const Case cases[] = {
      {"1|2|3|4|5|6|7|8", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"A||C", {"A", "", "", "", "", "", "", "|C"}},
      {"$0.99|$1.99", {"$0.99", "", "", "", "", "", "", "$1.99"}},
      {"1.99", {"", "", "", "", "", "", "", "1.99"}},
      {"1|2|3|4|5|6|7|", {"1", "2", "3", "4", "5", "6", "7", ""}},
      {"1|2|3|4|5|6|7|8|9", {"1", "2", "3", "4", "5", "6", "7", "8|9"}},
      {over.c_str(), {"A", "", "", "", "", "", "", ""}},  // the rest is 34 characters: too long for slot 7
      {exact.c_str(), {f31.c_str(), "", "", "", "", "", "", f31.c_str()}},
      {"", {"", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    char slots[kPriceSlots][kPriceSlotSize];
    std::memset(slots, '#', sizeof slots);
    parse_charge_prices(c.text, slots);
    for (int i = 0; i < kPriceSlots; ++i) {
      EXPECT_STREQ(slots[i], c.slots[i]) << "text '" << c.text << "' slot " << i;
      EXPECT_EQ(slots[i][kPriceSlotSize - 1], 0);
    }
  }
}

TEST_F(HostEntryTest, PriceEntryPointDropsAnEmptyListAndStopsAtAZeroByte) {
  host_entry::setChargePrices(bytes("a|b"));
  EXPECT_STREQ(ex_szChargeMoney[0], "a");
  EXPECT_STREQ(ex_szChargeMoney[7], "b");
  host_entry::setChargePrices({});
  EXPECT_STREQ(ex_szChargeMoney[0], "a");
  host_entry::setChargePrices(bytes(std::string("c|d\0|e", 6)));
  EXPECT_STREQ(ex_szChargeMoney[0], "c");
  EXPECT_STREQ(ex_szChargeMoney[7], "d");
}

TEST_F(HostEntryTest, MessagesUpToEightBytesAreQueuedZeroFilled) {
  host_entry::setGooPlayMessage(bytes("m12345678"));  // 9 bytes
  EXPECT_EQ(getMessageCount(), 0);
  host_entry::setGooPlayMessage(bytes("m12"));
  host_entry::setGooPlayMessage(bytes("m1234567"));
  host_entry::setGooPlayMessage(bytes(std::string("g\x01", 2)));
  ASSERT_EQ(getMessageCount(), 3);
  getMessage();
  EXPECT_EQ(message_text(), std::string("m12\0\0\0\0\0", 8));
  getMessage();
  EXPECT_EQ(message_text(), "m1234567");
  getMessage();
  EXPECT_EQ(message_text(), std::string("g\x01\0\0\0\0\0\0", 8));
}

TEST_F(HostEntryTest, EachFrameTakesOneMessageOldestFirst) {
  host_entry::setGooPlayMessage(bytes("m00120"));
  host_entry::setGooPlayMessage(bytes("o"));
  std::vector<char> handled;
  for (int frame = 0; frame < 4; ++frame)
    if (take_frame_message()) handled.push_back(ex_cMultiPlayMsg[0]);
  EXPECT_EQ(handled, (std::vector<char>{'m', 'o'}));
  EXPECT_EQ(getMessageCount(), 0);
}

TEST_F(HostEntryTest, TakingFromAnEmptyQueueClearsOnlyTheCode) {
  std::memcpy(ex_cMultiPlayMsg, "m0012000", 8);
  getMessage();
  EXPECT_EQ(message_text(), std::string("\0"
                                        "0012000",
                                        8));
  EXPECT_FALSE(take_frame_message());
}

TEST_F(HostEntryTest, QueueHasALimit) {
  for (size_t i = 0; i < kHostMessageLimit + 10; ++i) host_entry::setGooPlayMessage(bytes("b"));
  EXPECT_EQ(getMessageCount(), static_cast<int>(kHostMessageLimit));
}

TEST_F(HostEntryTest, OpponentInfoSetsFlagStageAndQueuesC) {
  struct Case {
    std::string flag;
    int32_t stage;
    const char* flag_after;
    int8_t stage_after;
  };
  const Case cases[] = {
      {"KR", 12, "KR", 12},
      {"BRA", 3, "BRA", 3},
      {"KORE", 7, "", 7},  // too long: empty flag, rest as usual
      {"", 1, "", 1},
      {"../", 2, "", 2},
      {"K R", 2, "", 2},  // only letters reach the picture path
      {std::string("K\0R", 3), 5, "K", 5},
      {"jp", 300, "jp", 44},  // the stage is a signed byte
  };
  for (const Case& c : cases) {
    std::strcpy(ex_szPlayer2Flag, "XX");
    host_entry::setGooPlayOppInfo(bytes(c.flag), c.stage);
    EXPECT_STREQ(ex_szPlayer2Flag, c.flag_after) << c.flag;
    EXPECT_EQ(ex_cEtcProbIdx, c.stage_after) << c.flag;
    ASSERT_TRUE(take_frame_message());
    EXPECT_EQ(ex_cMultiPlayMsg[0], 'c');
  }
}

TEST_F(HostEntryTest, SelectIdxQueuesSAndAlarmSetsInvite) {
  host_entry::setSelectIdx(-3);
  EXPECT_EQ(ex_cEtcProbIdx, -3);
  ASSERT_TRUE(take_frame_message());
  EXPECT_EQ(message_text(), std::string("s\0\0\0\0\0\0\0", 8));
  host_entry::alarmExecute();
  EXPECT_TRUE(ex_bInvite);
}

TEST_F(HostEntryTest, PurchaseRewardAndSavedDataReachTheState) {
  load_global_state();
  host_entry::setCharge(500);
  EXPECT_EQ(ex_nGold, 520);
  EXPECT_EQ(ex_cCharge, 1);
  host_entry::setReward(30);
  EXPECT_EQ(ex_nGold, 550);
  EXPECT_EQ(ex_nRewardGold, 30);

  std::vector<int32_t> numbers = {0, 9000, 2, 2, 2, 2, 2};
  std::vector<int8_t> remote(5003, 5);
  remote[3] = 3, remote[4] = 4;
  host_entry::setSavedData(numbers, std::vector<int8_t>(remote.begin(), remote.end() - 1));
  EXPECT_EQ(ex_nGold, 550) << "a snapshot of 5002 bytes is ignored";
  host_entry::setSavedData(numbers, remote);
  EXPECT_EQ(ex_nGold, 9000);
  EXPECT_EQ(ex_cProb[0], 3);
  EXPECT_EQ(ex_cProb[1], 4);
}

TEST_F(HostEntryTest, HostThreadWaitsForTheFrameToEnd) {
  load_global_state();
  struct Case {
    const char* name;
    std::function<void()> host_call;
    std::function<bool()> landed;
  };
  const Case cases[] = {
      {"purchase", [] { host_entry::setCharge(100); }, [] { return ex_nGold == 120; }},
      {"language", [] { report("KR", "ko", "1.0"); }, [] { return ex_cLanguage == 0; }},
      {"prices", [] { host_entry::setChargePrices(bytes("1|2|3|4|5|6|7|8")); },
       [] { return ex_szChargeMoney[7][0] == '8'; }},
      {"opponent", [] { host_entry::setGooPlayOppInfo(bytes("BR"), 9); }, [] { return ex_cEtcProbIdx == 9; }},
      {"alarm", [] { host_entry::alarmExecute(); }, [] { return ex_bInvite; }},
  };
  for (const Case& c : cases) {
    std::thread host;
    {
      // The frame holds the state lock from its start to its end.
      StateGuard frame(g_StateLock());
      host = std::thread(c.host_call);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_FALSE(c.landed()) << c.name << " changed the state in the middle of a frame";
    }
    host.join();
    EXPECT_TRUE(c.landed()) << c.name;
  }
}

}  // namespace
