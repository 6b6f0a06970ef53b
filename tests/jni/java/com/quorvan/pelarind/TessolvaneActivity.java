package com.quorvan.pelarind;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The host class as a phone application declares it, reduced to what the native library reaches: every
 * static method native code calls (each records how it was called) and the native entry points.
 */
public class TessolvaneActivity {
    private static final List<String> calls = new ArrayList<>();
    static int[] lastNumbers;
    static byte[] lastBytes;
    static String lastThread;

    public static synchronized void record(String call) {
        calls.add(call);
        lastThread = Thread.currentThread().getName();
    }

    static synchronized List<String> takeCalls() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    private static void snapshot(String method, int[] numbers, byte[] bytes) {
        lastNumbers = numbers;
        lastBytes = bytes;
        record(method + "(int[" + numbers.length + "] " + Arrays.toString(numbers) + ", byte[" + bytes.length + "])");
    }

    public static void doGameCall(String packageName) { record("doGameCall(" + packageName + ")"); }
    public static void doHomepageCall() { record("doHomepageCall()"); }
    public static void doFacebookQuorvan() { record("doFacebookQuorvan()"); }
    public static void doYoutubeQuorvan() { record("doYoutubeQuorvan()"); }
    public static void doEtcLink() { record("doEtcLink()"); }

    public static void doHelp() {
        record("doHelp()");
        // A failing host method must not take the game down with it.
        throw new IllegalStateException("the help page is not available");
    }

    public static void doCharge(int product) { record("doCharge(" + product + ")"); }
    public static void doReward(String id) { record("doReward(" + id + ")"); }
    public static void doMultiPlayLogin() { record("doMultiPlayLogin()"); }
    public static void doMultiPlayLogout() { record("doMultiPlayLogout()"); }
    public static void doMultiPlayStart() { record("doMultiPlayStart()"); }
    public static void doMultiPlayEnd() { record("doMultiPlayEnd()"); }
    public static void doMultiPlayScore(int score) { record("doMultiPlayScore(" + score + ")"); }
    public static void doInfoChange(int[] numbers, byte[] bytes) { snapshot("doInfoChange", numbers, bytes); }
    public static void doMultiPlayResult(int[] numbers, byte[] bytes) { snapshot("doMultiPlayResult", numbers, bytes); }
    public static void doArcdPlayResult(int[] numbers, byte[] bytes) { snapshot("doArcdPlayResult", numbers, bytes); }
    public static void doFirstTreasureGet() { record("doFirstTreasureGet()"); }
    public static void doLeaderboards() { record("doLeaderboards()"); }
    public static void doAchievement() { record("doAchievement()"); }
    public static void doToastMessage(String text) { record("doToastMessage(" + text + ")"); }
    public static void doBannerAdOn() { record("doBannerAdOn()"); }
    public static void doBannerAdOff() { record("doBannerAdOff()"); }
    public static void doMiddleAdOn() { record("doMiddleAdOn()"); }
    public static void doMiddleAdOff() { record("doMiddleAdOff()"); }
    public static void doFullAdOn() { record("doFullAdOn()"); }
    public static void doExit() { record("doExit()"); }

    // A method native code looks for with another descriptor must not be found.
    public static void doCharge(long product) { record("doCharge(long " + product + ")"); }

    public static native void setCountryLangVername(byte[] country, byte[] language, byte[] versionName);
    public static native void setCharge(int amount);
    public static native void setReward(int amount);
    public static native void setChargePrices(byte[] prices);
    public static native void setSavedData(int[] numbers, byte[] bytes);
    public static native void setGooPlayMessage(byte[] message);
    public static native void setGooPlayOppInfo(byte[] flag, int stage);
    public static native void setSelectIdx(int stage);
    public static native void alarmExecute();
}
