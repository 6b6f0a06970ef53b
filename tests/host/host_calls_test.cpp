// Native-to-host calls: each reaches the host with its exact class, name,
// descriptor and arguments, and a transport never receives arguments that
// the descriptor does not describe.
#include "state/host_calls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/save_files.h"
#include "state/state_fixture.h"

namespace {

// Calls the game's host functions with a recording transport behind them and compares what arrives
// with the shared method table. A test sets the globals, makes the call and then reads
// host_.calls, because the functions take much of what they send from those globals. The
// descriptor tests at the end need no host: they check the parser and the argument check that the
// other tests, and the bridge, rely on.
class HostCallsTest : public StateTest {};

// One row: the name in the method table, the function to run and the arguments the host should
// see. Functions that take a parameter are wrapped in a lambda.
struct CallCase {
  const char* method;
  std::function<void()> call;
  std::vector<HostArg> args;
};

TEST_F(HostCallsTest, EveryCallSendsItsMethodDescriptorAndArguments) {
  // doReward sends only the last twelve characters of this, 0123456789AB, which is what its row
  // expects.
  std::strcpy(ex_szUuid, "0A1B2C3D-4E5F-1A2B-8C3D-0123456789AB");
  const std::vector<CallCase> cases = {
      {"doGameCall", [] { doGameCall("com.quorvan.pelarind"); }, {std::string("com.quorvan.pelarind")}},
      {"doHomepageCall", doHomepageCall, {}},
      {"doFacebookQuorvan", doFacebookQuorvan, {}},
      {"doYoutubeQuorvan", doYoutubeQuorvan, {}},
      {"doEtcLink", doEtcLink, {}},
      {"doHelp", doHelp, {}},
      {"doCharge", [] { doCharge(7); }, {int32_t{7}}},
      {"doReward", doReward, {std::string("0123456789AB")}},
      {"doMultiPlayLogin", doMultiPlayLogin, {}},
      {"doMultiPlayLogout", doMultiPlayLogout, {}},
      {"doMultiPlayStart", doMultiPlayStart, {}},
      {"doMultiPlayEnd", doMultiPlayEnd, {}},
      {"doMultiPlayScore", [] { doMultiPlayScore(-2); }, {int32_t{-2}}},
      {"doInfoChange", doInfoChange, {}},
      {"doMultiPlayResult", doMultiPlayResult, {}},
      {"doArcdPlayResult", doArcdPlayResult, {}},
      {"doFirstTreasureGet", doFirstTreasureGet, {}},
      {"doLeaderboards", doLeaderboards, {}},
      {"doAchievement", doAchievement, {}},
      {"doToastMessage",
       [] { doToastMessage("The other player left the room."); },
       {std::string("The other player left the room.")}},
      {"doBannerAdOn", doBannerAdOn, {}},
      {"doBannerAdOff", doBannerAdOff, {}},
      {"doMiddleAdOn", doMiddleAdOn, {}},
      {"doMiddleAdOff", doMiddleAdOff, {}},
      {"doFullAdOn", doFullAdOn, {}},
      {"doExit", doExit, {}},
      {"gdpr_openUrl",
       [] { gdpr_openUrl("https://example.org/GdprServer/aosdesc.html"); },
       {std::string("https://example.org/GdprServer/aosdesc.html")}},
  };
  // Collects the methods that had a row, so the loop at the end can fail for a void method added
  // to the table without one.
  std::set<std::string> covered;
  for (const CallCase& c : cases) {
    // Emptied for each row, so that a count of one means this call alone and entry 0 belongs to
    // it.
    host_.calls.clear();
    c.call();
    ASSERT_EQ(host_.calls.size(), 1u) << c.method;
    const auto& sent = host_.calls[0];
    EXPECT_EQ(sent.method, c.method);
    const char* expected_class = std::strncmp(c.method, "gdpr_", 5) == 0 ? kGdprHostClass : kHostClass;
    EXPECT_EQ(sent.descriptor, host_method_descriptor(expected_class, c.method)) << c.method;
    EXPECT_TRUE(args_fit_descriptor(sent.descriptor.c_str(), sent.args, 'V')) << c.method;
    // The three snapshot calls have empty argument lists in their rows, so only the kind and
    // number of their arguments are checked here; a test below checks the contents for
    // doInfoChange.
    if (sent.descriptor != "([I[B)V") {
      EXPECT_EQ(sent.args, c.args) << c.method;
    }
    covered.insert(c.method);
  }
  // The last character of a descriptor tells the result: ()V ends in V, while a method returning a
  // string ends in a semicolon and is passed over.
  for (int i = 0; i < kHostMethodCount; ++i)
    if (kHostMethods[i].descriptor[std::strlen(kHostMethods[i].descriptor) - 1] == 'V') {
      EXPECT_TRUE(covered.count(kHostMethods[i].name)) << kHostMethods[i].name << " has no case";
    }
}

TEST_F(HostCallsTest, DescriptorsAreTheHostsOwn) {
  struct Expect {
    const char* name;
    const char* descriptor;
  };
  // The host resolves each method by exactly this text; a wrong one is skipped
  // silently on a phone, so the table is checked against the host's signatures.
  const Expect expected[] = {
      {"doGameCall", "(Ljava/lang/String;)V"},
      {"doCharge", "(I)V"},
      {"doReward", "(Ljava/lang/String;)V"},
      {"doMultiPlayScore", "(I)V"},
      {"doInfoChange", "([I[B)V"},
      {"doMultiPlayResult", "([I[B)V"},
      {"doArcdPlayResult", "([I[B)V"},
      {"doToastMessage", "(Ljava/lang/String;)V"},
      {"doExit", "()V"},
      {"doFullAdOn", "()V"},
  };
  // Compares the text and not the pointers, and a method missing from the table gives null, which
  // fails the check without a crash.
  for (const Expect& e : expected) EXPECT_STREQ(host_method_descriptor(kHostClass, e.name), e.descriptor);
  EXPECT_STREQ(host_method_descriptor(kGdprHostClass, "gdpr_getCountry"), "()Ljava/lang/String;");
  EXPECT_STREQ(host_method_descriptor(kGdprHostClass, "gdpr_getLanguage"), "()Ljava/lang/String;");
  EXPECT_STREQ(host_method_descriptor(kGdprHostClass, "gdpr_openUrl"), "(Ljava/lang/String;)V");
  // The lookup goes by class as well as name, so a method of the consent class is not found under
  // the main one.
  EXPECT_EQ(host_method_descriptor(kHostClass, "gdpr_openUrl"), nullptr);
}

TEST_F(HostCallsTest, SnapshotCarriesSevenNumbersAndAllProgress) {
  ex_nArcdScore = 123456;
  ex_nGold = -7;
  ex_nItem[4] = 32767;
  ex_cInfo[4] = 0x11;
  ex_cProb[4999] = 2;
  doInfoChange();
  ASSERT_EQ(host_.calls.size(), 1u);
  const auto& numbers = std::get<std::vector<int32_t>>(host_.calls[0].args[0]);
  const auto& bytes = std::get<std::vector<int8_t>>(host_.calls[0].args[1]);
  // The order is score, gold, then the five item counts. The four 2s are items this test leaves at
  // their starting value, and the negative gold passes through unchanged.
  EXPECT_EQ(numbers, (std::vector<int32_t>{123456, -7, 2, 2, 2, 2, 32767}));
  // Three leading bytes and 5000 progress values make 5003. Progress n sits at byte 3 + n, so
  // entry 4999 is byte 5002, and byte 3 is the first stage's starting value, 4.
  ASSERT_EQ(bytes.size(), 5003u);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 4);
  EXPECT_EQ(bytes[5002], 2);
}

TEST_F(HostCallsTest, RewardSendsWhatThereIsOfAShortIdentifier) {
  // With fewer than twelve characters there is no tail to cut, so the whole identifier is sent.
  std::strcpy(ex_szUuid, "ABC");
  doReward();
  EXPECT_EQ(host_.calls.at(0).args, std::vector<HostArg>{std::string("ABC")});
}

TEST_F(HostCallsTest, FullAdvertIsMarkedBeforeTheCall) {
  // Reads the flag while the call is running. Looking after doFullAdOn returns could not tell
  // whether the mark was set before the call or after it.
  struct MarkSeen : HostTransport {
    bool marked_at_call = false;
    bool call_static(const char*, const char*, const char*, const std::vector<HostArg>&) override {
      marked_at_call = ex_bFullAd;
      return true;
    }
  } host;
  set_host_transport(&host);
  doFullAdOn();
  EXPECT_TRUE(host.marked_at_call);
}

TEST_F(HostCallsTest, WithoutATransportCallsAreSkipped) {
  set_host_transport(nullptr);
  doExit();
  doInfoChange();
  EXPECT_EQ(gdpr_getDeviceCountry(), "");
  // The fixture's recorder is still there but is no longer the transport, so it must have seen
  // nothing.
  EXPECT_TRUE(host_.calls.empty());
}

TEST(DescriptorTest, ParsesOnlyTheKindsTheBridgeUses) {
  struct Case {
    const char* descriptor;
    bool ok;
    const char* params;
    char result;
  };
  // Capital letters stand for single values and small ones for arrays, so ([I[B)V gives ib. The
  // refused rows cover an unsupported type, class or result, a missing bracket, text after the
  // result, and void as a parameter.
  const Case cases[] = {
      {"()V", true, "", 'V'},
      {"(I)V", true, "I", 'V'},
      {"(Ljava/lang/String;)V", true, "S", 'V'},
      {"([I[B)V", true, "ib", 'V'},
      {"()Ljava/lang/String;", true, "", 'S'},
      {"(II)V", true, "II", 'V'},
      {"(J)V", false, "", 0},
      {"(Ljava/lang/Object;)V", false, "", 0},
      {"(I)I", false, "", 0},
      {"(I", false, "", 0},
      {"I)V", false, "", 0},
      {"()VV", false, "", 0},
      {"(V)V", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    auto shape = parse_descriptor(c.descriptor);
    // Stops the test on a mismatch, because the lines below read the shape and a refused
    // descriptor has none.
    ASSERT_EQ(shape.has_value(), c.ok) << c.descriptor;
    if (!c.ok) continue;
    EXPECT_EQ(std::string(shape->params.begin(), shape->params.end()), c.params) << c.descriptor;
    EXPECT_EQ(shape->result, c.result) << c.descriptor;
  }
  EXPECT_FALSE(parse_descriptor(nullptr));
}

TEST(DescriptorTest, ArgumentsMustMatchKindAndCount) {
  // Empty arrays fit, since the kind and number of arguments count and not the arrays' length. The
  // next line swaps the same two kinds and is refused, so position counts too.
  EXPECT_TRUE(args_fit_descriptor("([I[B)V", {std::vector<int32_t>{}, std::vector<int8_t>{}}, 'V'));
  EXPECT_FALSE(args_fit_descriptor("([I[B)V", {std::vector<int8_t>{}, std::vector<int32_t>{}}, 'V'));
  EXPECT_FALSE(args_fit_descriptor("(I)V", {}, 'V'));
  EXPECT_FALSE(args_fit_descriptor("(I)V", {std::string("1")}, 'V'));
  EXPECT_FALSE(args_fit_descriptor("()V", {int32_t{1}}, 'V'));
  // The last argument is the result the caller wants: the same descriptor is refused for V here
  // and accepted for S below.
  EXPECT_FALSE(args_fit_descriptor("()Ljava/lang/String;", {}, 'V'));
  EXPECT_TRUE(args_fit_descriptor("()Ljava/lang/String;", {}, 'S'));
}

}  // namespace
