package com.quorvan.pelarind;

/** Test-only natives that read and drive the game state inside the loaded library. */
final class NativeProbe {
    private NativeProbe() {}

    /** Fresh globals and save files in {@code writableDir}. */
    static native void reset(String writableDir);
    /** The globals the entry points write, one "name=value" per line. */
    static native String state();
    /** What one frame takes from the message queue: 8 bytes, or null when it is empty. */
    static native byte[] takeFrameMessage();
    /** Calls every host method through the library's own functions; returns how many it called. */
    static native int callEveryHostMethod();
    /** The consent manager's question for the device country and language. */
    static native String deviceCountry();
    static native String deviceLanguage();
    /** A start's consent decision, made with the country the host class reports. */
    static native boolean consentAsked();
    /** Looks a method up by name and descriptor through the transport; true when it was found and called. */
    static native boolean callStatic(String className, String method, String descriptor, int argument);
    /** A toast from a thread the JVM has never seen. */
    static native void toastFromNativeThread(String text);
    /** Sends the snapshot {@code times} times within one native call. */
    static native void sendSnapshots(int times);
}
