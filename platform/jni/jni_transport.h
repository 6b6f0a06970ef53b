// The host transport of a phone: static methods of the host's Java classes,
// found by name and exact type descriptor through JNI. A method that does not
// exist (or whose descriptor differs) is skipped; an exception the host
// throws is cleared so the game goes on. Every local reference a call makes
// (class, texts, arrays, answer) is released before it returns, and a thread
// the JVM does not know is attached for the call and detached after it.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "state/host_bridge.h"

class JniTransport : public HostTransport {
 public:
  explicit JniTransport(JavaVM* vm) : vm_(vm) {}
  ~JniTransport() override;
  JniTransport(const JniTransport&) = delete;
  JniTransport& operator=(const JniTransport&) = delete;

  // Keeps a global reference to the class, found now through the caller's
  // class loader: threads attached later see only the system loader, which
  // on a phone does not know the application's classes.
  void remember_class(JNIEnv* env, const char* class_name);

  bool call_static(const char* class_name, const char* method, const char* descriptor,
                   const std::vector<HostArg>& args) override;
  std::optional<std::string> call_static_string(const char* class_name, const char* method, const char* descriptor,
                                                const std::vector<HostArg>& args) override;

 private:
  template <typename Call>
  bool with_method(const char* class_name, const char* method, const char* descriptor, const std::vector<HostArg>& args,
                   Call call);
  jclass find_class(JNIEnv* env, const char* class_name, bool& local);

  JavaVM* vm_;
  std::mutex classes_lock_;
  std::map<std::string, jclass> classes_;  // global references
};

// UTF-8 <-> the UTF-16 of Java strings; invalid input becomes U+FFFD.
std::u16string utf16_from_utf8(const std::string& text);
std::string utf8_from_utf16(const char16_t* text, size_t length);
