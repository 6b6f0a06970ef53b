// The native methods of com.quorvan.pelarind.TessolvaneActivity (all static:
// the second parameter is the class). Each copies its Java arguments and hands
// them to host_entry, which converts them exactly as on the desktop. A null
// array reads as an empty one.
#include <jni.h>

#include <vector>

#include "platform/jni/jni_transport.h"
#include "state/host_bridge.h"
#include "state/host_entry.h"

namespace {

// Created in JNI_OnLoad and deleted in JNI_OnUnload; the transport registered with the host bridge
// is this same object.
JniTransport* g_jni_transport = nullptr;

// GetByteArrayRegion copies into the vector, so there is no array to release afterwards and the
// result stays valid after the Java call returns. An empty array skips the copy.
std::vector<int8_t> copy_bytes(JNIEnv* env, jbyteArray array) {
  if (!array) return {};
  jsize length = env->GetArrayLength(array);
  std::vector<int8_t> out(static_cast<size_t>(length));
  if (length > 0) env->GetByteArrayRegion(array, 0, length, out.data());
  return out;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  // Returning JNI_ERR makes the JVM refuse to load the library.
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  g_jni_transport = new JniTransport(vm);
  // The host classes are looked up now because FindClass uses the application's class loader
  // during JNI_OnLoad. On a thread attached from native code it would use the system loader, which
  // does not know them. This is done before the transport is published, so the first call through
  // it finds them ready.
  g_jni_transport->remember_class(static_cast<JNIEnv*>(env), kHostClass);
  g_jni_transport->remember_class(static_cast<JNIEnv*>(env), kGdprHostClass);
  set_host_transport(g_jni_transport);
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  // Unregistered before the delete so that no dangling pointer stays behind, and only if the
  // registered transport is still this one.
  if (host_transport() == g_jni_transport) set_host_transport(nullptr);
  delete g_jni_transport;
  g_jni_transport = nullptr;
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setCountryLangVername(JNIEnv* env, jclass,
                                                                                          jbyteArray country,
                                                                                          jbyteArray language,
                                                                                          jbyteArray version_name) {
  host_entry::setCountryLangVername(copy_bytes(env, country), copy_bytes(env, language), copy_bytes(env, version_name));
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setCharge(JNIEnv*, jclass, jint amount) {
  host_entry::setCharge(amount);
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setReward(JNIEnv*, jclass, jint amount) {
  host_entry::setReward(amount);
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setChargePrices(JNIEnv* env, jclass,
                                                                                    jbyteArray prices) {
  host_entry::setChargePrices(copy_bytes(env, prices));
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setSavedData(JNIEnv* env, jclass, jintArray numbers,
                                                                                 jbyteArray bytes) {
  // Here a null array drops the whole call instead of counting as empty, since the numbers and the
  // bytes belong together.
  if (!numbers || !bytes) return;
  // The JVM may return a copy or the array itself, and null on failure. Whatever was obtained must
  // be released even if the other request failed, hence the separate tests below.
  jint* number_data = env->GetIntArrayElements(numbers, nullptr);
  jbyte* byte_data = env->GetByteArrayElements(bytes, nullptr);
  if (number_data && byte_data) {
    // Passes pointers with their lengths, so the arrays may be released only after this call has
    // returned.
    host_entry::setSavedData({number_data, static_cast<size_t>(env->GetArrayLength(numbers))},
                             {byte_data, static_cast<size_t>(env->GetArrayLength(bytes))});
  }
  // Nothing is copied back: the host's arrays stay as it sent them.
  if (number_data) env->ReleaseIntArrayElements(numbers, number_data, JNI_ABORT);
  if (byte_data) env->ReleaseByteArrayElements(bytes, byte_data, JNI_ABORT);
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setGooPlayMessage(JNIEnv* env, jclass,
                                                                                      jbyteArray message) {
  host_entry::setGooPlayMessage(copy_bytes(env, message));
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setGooPlayOppInfo(JNIEnv* env, jclass,
                                                                                      jbyteArray flag, jint stage) {
  host_entry::setGooPlayOppInfo(copy_bytes(env, flag), stage);
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_setSelectIdx(JNIEnv*, jclass, jint stage) {
  host_entry::setSelectIdx(stage);
}

JNIEXPORT void JNICALL Java_com_quorvan_pelarind_TessolvaneActivity_alarmExecute(JNIEnv*, jclass) {
  host_entry::alarmExecute();
}

}  // extern "C"
