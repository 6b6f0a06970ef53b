/*
 * Calls static Java methods from native code on whatever thread asks. call_static and
 * call_static_string check the arguments against the descriptor, then with_method obtains the
 * thread's JNIEnv, the class and the method id, converts the arguments and runs the given call.
 * Global references to classes are kept in a map under a lock, and scope objects undo thread
 * attachment and local references on every return path. Strings are converted between UTF-8 and
 * UTF-16 by the functions here.
 */
#include "platform/jni/jni_transport.h"

namespace {

// The JNIEnv of this thread, attaching the thread for as long as the scope
// lives when the JVM does not know it yet.
class ThreadEnv {
 public:
  explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
    void* env = nullptr;
    jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // Only a thread attached here is detached again by the destructor; one the JVM already knew
    // keeps its attachment. On failure env_ stays null, so callers must test get().
    if (got == JNI_EDETACHED) {
      JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("tessolvane"), nullptr};
      if (vm_->AttachCurrentThread(&env, &args) != JNI_OK) return;
      attached_ = true;
    } else if (got != JNI_OK) {
      return;
    }
    env_ = static_cast<JNIEnv*>(env);
  }
  ~ThreadEnv() {
    if (attached_) vm_->DetachCurrentThread();
  }
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;
  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// Local references made for one call, deleted when it ends.
class LocalRefs {
 public:
  // Local references are normally freed when a native method returns to Java. A native thread may
  // never do that, so they are deleted by hand.
  explicit LocalRefs(JNIEnv* env) : env_(env) {}
  ~LocalRefs() {
    for (jobject ref : refs_) env_->DeleteLocalRef(ref);
  }
  LocalRefs(const LocalRefs&) = delete;
  LocalRefs& operator=(const LocalRefs&) = delete;
  template <typename T>
  T keep(T ref) {
    // Null passes straight through, so a caller can wrap a JNI call and test the result
    // afterwards.
    if (ref) refs_.push_back(ref);
    return ref;
  }

 private:
  JNIEnv* env_;
  std::vector<jobject> refs_;
};

// Few JNI functions may be called while an exception is pending, so this follows calls that can
// throw.
bool clear_exception(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Fills `value` for one argument; false when the JVM could not build it.
bool to_jvalue(JNIEnv* env, LocalRefs& refs, const HostArg& arg, jvalue& value) {
  if (auto* number = std::get_if<int32_t>(&arg)) {
    value.i = *number;
    return true;
  }
  if (auto* text = std::get_if<std::string>(&arg)) {
    // NewString takes real UTF-16. NewStringUTF would expect the JVM's modified UTF-8, which
    // differs for characters above U+FFFF.
    std::u16string utf16 = utf16_from_utf8(*text);
    value.l = refs.keep(env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size())));
  } else if (auto* ints = std::get_if<std::vector<int32_t>>(&arg)) {
    jintArray array = refs.keep(env->NewIntArray(static_cast<jsize>(ints->size())));
    if (array) env->SetIntArrayRegion(array, 0, static_cast<jsize>(ints->size()), ints->data());
    value.l = array;
  } else {
    const auto& bytes = std::get<std::vector<int8_t>>(arg);
    jbyteArray array = refs.keep(env->NewByteArray(static_cast<jsize>(bytes.size())));
    if (array) env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), bytes.data());
    value.l = array;
  }
  return value.l != nullptr && !clear_exception(env);
}

void append_utf8(std::string& out, char32_t c) {
  // The value chooses one to four bytes. U+20AC takes three: E2, 82, AC. The caller has already
  // replaced lone surrogates.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string utf16_from_utf8(const std::string& text) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    // The leading bits give the number of bytes that follow, or -1 if no character can start this
    // way. C3 A9 has one: 3 from the first byte and 0x29 from the second make U+00E9.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = extra >= 0 && i + extra < n;
    for (int k = 1; ok && k <= extra; ++k) {
      ok = (s[i + k] & 0xC0) == 0x80;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms such as C0 80, surrogates, and values beyond U+10FFFF. The table is
    // read only while `ok` holds, so `extra` is never -1 there.
    if (ok) ok = code >= smallest[extra] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!ok) {
      out += u'\uFFFD';
      // Skips a single byte, so a good character right after a broken one survives: E2 41 gives
      // U+FFFD and then "A".
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += 1 + extra;
  }
  return out;
}

std::string utf8_from_utf16(const char16_t* text, size_t length) {
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a pair and steps over its second unit: D83D DE00 becomes U+1F600. A surrogate
      // without its partner becomes U+FFFD below.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    append_utf8(out, c);
  }
  return out;
}

JniTransport::~JniTransport() {
  // Global references can be deleted only through a JNIEnv, and the destructor may run on a thread
  // that has none yet.
  ThreadEnv env(vm_);
  if (!env.get()) return;
  for (auto& [name, cls] : classes_) env.get()->DeleteGlobalRef(cls);
}

void JniTransport::remember_class(JNIEnv* env, const char* class_name) {
  jclass local = env->FindClass(class_name);
  // A class that is not found is simply not kept; find_class looks for it again when it is called.
  if (clear_exception(env) || !local) return;
  jclass global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (!global) return;
  std::lock_guard<std::mutex> lock(classes_lock_);
  auto [it, added] = classes_.emplace(class_name, global);
  // The name was already there, so the first reference stays and the new one is given back.
  if (!added) env->DeleteGlobalRef(global);
}

jclass JniTransport::find_class(JNIEnv* env, const char* class_name, bool& local) {
  {
    std::lock_guard<std::mutex> lock(classes_lock_);
    auto it = classes_.find(class_name);
    if (it != classes_.end()) {
      // `local` tells the caller who owns the result: a kept class must not be deleted, while one
      // from FindClass must be. Kept entries are removed only with the transport, so the reference
      // outlives the lock.
      local = false;
      return it->second;
    }
  }
  local = true;
  jclass cls = env->FindClass(class_name);
  if (clear_exception(env)) return nullptr;
  return cls;
}

// False means the method was not called: no JNIEnv, class, method or argument. True means it was
// called, even if it threw.
template <typename Call>
bool JniTransport::with_method(const char* class_name, const char* method, const char* descriptor,
                               const std::vector<HostArg>& args, Call call) {
  ThreadEnv thread(vm_);
  JNIEnv* env = thread.get();
  if (!env) return false;
  // Declared after `thread` and so destroyed before it: the references are deleted while the
  // thread is still attached.
  LocalRefs refs(env);
  bool local_class = false;
  jclass cls = find_class(env, class_name, local_class);
  if (!cls) return false;
  if (local_class) refs.keep(cls);
  jmethodID id = env->GetStaticMethodID(cls, method, descriptor);
  // A missing method leaves a NoSuchMethodError pending, which must be cleared before further JNI
  // calls.
  if (clear_exception(env) || !id) return false;
  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i)
    if (!to_jvalue(env, refs, args[i], values[i])) return false;
  call(env, refs, cls, id, values.data());
  // An exception thrown by the host ends its method, not the game.
  clear_exception(env);
  return true;
}

bool JniTransport::call_static(const char* class_name, const char* method, const char* descriptor,
                               const std::vector<HostArg>& args) {
  // JNI reads the argument array as the descriptor says and does not check it, so a mismatch has
  // to be stopped here.
  if (!args_fit_descriptor(descriptor, args, 'V')) return false;
  return with_method(class_name, method, descriptor, args,
                     [](JNIEnv* env, LocalRefs&, jclass cls, jmethodID id, const jvalue* values) {
                       env->CallStaticVoidMethodA(cls, id, values);
                     });
}

std::optional<std::string> JniTransport::call_static_string(const char* class_name, const char* method,
                                                            const char* descriptor, const std::vector<HostArg>& args) {
  if (!args_fit_descriptor(descriptor, args, 'S')) return std::nullopt;
  std::string answer;
  bool found = with_method(class_name, method, descriptor, args,
                           [&answer](JNIEnv* env, LocalRefs& refs, jclass cls, jmethodID id, const jvalue* values) {
                             auto text = refs.keep(static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values)));
                             // A pending exception is left for with_method to clear. A null result
                             // or an exception leaves the answer empty, whereas nullopt means the
                             // method was not called.
                             if (!text || env->ExceptionCheck()) return;
                             const jchar* chars = env->GetStringChars(text, nullptr);
                             if (!chars) return;
                             // The characters need not end in a zero, so the length is asked for
                             // separately. They are converted before the release, after which the
                             // pointer is no longer valid.
                             answer = utf8_from_utf16(reinterpret_cast<const char16_t*>(chars),
                                                      static_cast<size_t>(env->GetStringLength(text)));
                             env->ReleaseStringChars(text, chars);
                           });
  if (!found) return std::nullopt;
  return answer;
}
