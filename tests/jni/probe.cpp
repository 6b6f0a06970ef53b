// Natives of com.quorvan.pelarind.NativeProbe: test-only views into the game
// state of the loaded library (this probe links it, so both share one copy of
// every global) and drivers of its host calls.
#include <jni.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "consent/gdpr_manager.h"
#include "engine/file_utils.h"
#include "engine/user_default.h"
#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/host_calls.h"
#include "state/host_queue.h"
#include "state/save_files.h"
#include "state/state_lock.h"

namespace {

// Copies the characters before releasing them, since the pointer is invalid afterwards. JNI hands
// out modified UTF-8, so a character beyond U+FFFF arrives as two three-byte surrogates, not four
// bytes. When JNI returns null the result is an empty string. The jstring itself must not be null.
std::string utf8(JNIEnv* env, jstring text) {
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(text, chars);
  return out;
}

// NewStringUTF expects modified UTF-8 and stops at the first zero byte, which is why the callers
// should pass plain ASCII.
jstring java_string(JNIEnv* env, const std::string& ascii) { return env->NewStringUTF(ascii.c_str()); }

// Puts a comma before each value but the first, so {1, 2, 3} gives "1,2,3" and a count of 0 gives
// "". std::to_string promotes one-byte integers to int, so they print as numbers, not characters.
template <typename T>
std::string joined(const T* values, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out;
}

}  // namespace

extern "C" {

// Gives a Java test a fresh start. The order matters: the directory is emptied and made the
// writable path first, and then the globals are reset and loaded, so no earlier save is read back.
// Everything below dir is deleted, so it must be a directory the test owns.
JNIEXPORT void JNICALL Java_com_quorvan_pelarind_NativeProbe_reset(JNIEnv* env, jclass, jstring dir) {
  StateGuard guard(g_StateLock());
  std::string path = utf8(env, dir);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  engine::FileUtils::instance().set_writable_path(path + "/");
  reset_globals();
  load_global_state();
}

// Builds one "name=value" line per field, such as "gold=115". The lock is held for the whole
// listing, so the values belong to one moment.
JNIEXPORT jstring JNICALL Java_com_quorvan_pelarind_NativeProbe_state(JNIEnv* env, jclass) {
  StateGuard guard(g_StateLock());
  std::string s;
  auto add = [&s](const char* name, const std::string& value) { s += std::string(name) + "=" + value + "\n"; };
  add("language", std::to_string(ex_cLanguage));
  add("player1", ex_szPlayer1Flag);
  add("player2", ex_szPlayer2Flag);
  add("version", ex_cVername);
  add("etcprob", std::to_string(ex_cEtcProbIdx));
  add("invite", std::to_string(ex_bInvite));
  add("gold", std::to_string(ex_nGold));
  add("arcade", std::to_string(ex_nArcdScore));
  add("charge", std::to_string(ex_cCharge));
  add("reward", std::to_string(ex_nRewardGold));
  add("items", joined(ex_nItem, kItemCount));
  add("prob", joined(ex_cProb, 4));
  // The temporary string behind c_str() lives until the call to add has returned.
  for (int i = 0; i < 8; ++i) add(("price" + std::to_string(i)).c_str(), ex_szChargeMoney[i]);
  add("queued", std::to_string(getMessageCount()));
  return java_string(env, s);
}

JNIEXPORT jbyteArray JNICALL Java_com_quorvan_pelarind_NativeProbe_takeFrameMessage(JNIEnv* env, jclass) {
  // As a frame does it: under the state lock, at most one message.
  StateGuard guard(g_StateLock());
  // Null tells Java that no message was waiting. Otherwise the eight bytes are copied while the
  // lock is still held, before another message can replace them.
  if (!take_frame_message()) return nullptr;
  jbyteArray out = env->NewByteArray(8);
  env->SetByteArrayRegion(out, 0, 8, reinterpret_cast<const jbyte*>(ex_cMultiPlayMsg));
  return out;
}

// Returns the number of calls made, 29 in all. It counts calls, not successes: the results of the
// calls are dropped.
JNIEXPORT jint JNICALL Java_com_quorvan_pelarind_NativeProbe_callEveryHostMethod(JNIEnv*, jclass) {
  StateGuard guard(g_StateLock());
  // The text has 36 characters, so the buffer needs room for 37 with the terminator.
  std::strcpy(ex_szUuid, "0A1B2C3D-4E5F-1A2B-8C3D-0123456789AB");
  void (*const plain[])() = {doHomepageCall, doFacebookQuorvan, doYoutubeQuorvan, doEtcLink, doHelp};
  int calls = 0;
  doGameCall("com.quorvan.pelarind"), ++calls;
  for (auto call : plain) call(), ++calls;
  doCharge(7), ++calls;
  doReward(), ++calls;
  void (*const service[])() = {doMultiPlayLogin, doMultiPlayLogout, doMultiPlayStart, doMultiPlayEnd};
  for (auto call : service) call(), ++calls;
  doMultiPlayScore(-2), ++calls;
  doInfoChange(), ++calls;
  doMultiPlayResult(), ++calls;
  doArcdPlayResult(), ++calls;
  doFirstTreasureGet(), ++calls;
  doLeaderboards(), ++calls;
  doAchievement(), ++calls;
  // The emoji lies beyond U+FFFF, where standard UTF-8 (four bytes) and JNI's modified UTF-8 (two
  // surrogates of three bytes) differ, so this text exercises the conversion as plain Korean would
  // not.
  doToastMessage("상대방이 방을 나갔어요. ✓ 😀"), ++calls;
  void (*const adverts[])() = {doBannerAdOn, doBannerAdOff, doMiddleAdOn, doMiddleAdOff, doFullAdOn, doExit};
  for (auto call : adverts) call(), ++calls;
  gdpr_getDeviceCountry(), ++calls;
  gdpr_getDeviceLanguage(), ++calls;
  gdpr_openUrl("https://consent.example/GdprServer/aosdesc.html"), ++calls;
  return calls;
}

JNIEXPORT jstring JNICALL Java_com_quorvan_pelarind_NativeProbe_deviceCountry(JNIEnv* env, jclass) {
  return java_string(env, gdpr_getDeviceCountry());
}

JNIEXPORT jboolean JNICALL Java_com_quorvan_pelarind_NativeProbe_consentAsked(JNIEnv*, jclass) {
  // The old manager is dropped and the stored values are reloaded before the question is asked, so
  // the answer does not come from the instance used earlier.
  GdprManager::purgeGdprManager();
  engine::UserDefault::instance().reload();
  return GdprManager::getInstance()->checkGdprOn();
}

JNIEXPORT jstring JNICALL Java_com_quorvan_pelarind_NativeProbe_deviceLanguage(JNIEnv* env, jclass) {
  return java_string(env, gdpr_getDeviceLanguage());
}

JNIEXPORT jboolean JNICALL Java_com_quorvan_pelarind_NativeProbe_callStatic(JNIEnv* env, jclass, jstring class_name,
                                                                            jstring method, jstring descriptor,
                                                                            jint argument) {
  std::string cls = utf8(env, class_name), name = utf8(env, method), desc = utf8(env, descriptor);
  std::vector<HostArg> args;
  // Any descriptor but "()V" gets exactly one int, so this suits methods with no parameter or a
  // single int one. With "()V" the argument is ignored.
  if (desc != "()V") args.emplace_back(int32_t{argument});
  HostTransport* transport = host_transport();
  // Gives false when no transport is installed, as well as when the call itself reports failure.
  return transport && transport->call_static(cls.c_str(), name.c_str(), desc.c_str(), args);
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_NativeProbe_toastFromNativeThread(JNIEnv* env, jclass, jstring text) {
  // The text is converted on the calling thread, because a JNIEnv and a local jstring reference
  // may not be used on another one. The new thread gets its own copy, and join makes sure the
  // toast call has finished before Java continues.
  std::string message = utf8(env, text);
  std::thread([message] { doToastMessage(message.c_str()); }).join();
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_NativeProbe_sendSnapshots(JNIEnv*, jclass, jint times) {
  for (int i = 0; i < times; ++i) doInfoChange();
}

}  // extern "C"
