package com.quorvan.pelarind;

import com.quorvan.util.GdprManager;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Drives the native library from a real JVM: every host method resolves by its descriptor and receives the
 * arguments as sent, and every entry point changes the native state as the bridge says.
 */
public final class BridgeTest {
    private static int failures = 0;
    private static String currentCheck = "";

    private BridgeTest() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL " + currentCheck + ": " + what);
        }
    }

    private static void equal(Object actual, Object expected, String what) {
        check(expected.equals(actual), what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static byte[] b(String text) { return text.getBytes(StandardCharsets.UTF_8); }

    private static Map<String, String> state() {
        Map<String, String> values = new HashMap<>();
        for (String line : NativeProbe.state().split("\n")) {
            int eq = line.indexOf('=');
            if (eq > 0) values.put(line.substring(0, eq), line.substring(eq + 1));
        }
        return values;
    }

    private static String message(byte[] m) {
        return m == null ? "none" : new String(m, StandardCharsets.ISO_8859_1).replace('\0', '.');
    }

    private static void start(String name, String dir) {
        currentCheck = name;
        NativeProbe.reset(dir);
        TessolvaneActivity.takeCalls();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("tessolvane");
        System.loadLibrary("tess_jni_probe");
        String dir = args[0];

        start("language, country and version", dir);
        TessolvaneActivity.setCountryLangVername(b("TW"), b("zh_TW"), b("2.4.1"));
        Map<String, String> s = state();
        equal(s.get("language"), "3", "zh_TW");
        equal(s.get("player1"), "TW", "country");
        equal(s.get("version"), "2.4.1", "version name");
        TessolvaneActivity.setCountryLangVername(b("KORE"), b("pt_BR"), b("123456789012"));
        s = state();
        equal(s.get("language"), "6", "pt_BR");
        equal(s.get("player1"), "TW", "a 4-byte country is dropped");
        equal(s.get("version"), "2.4.1", "a 12-byte version name is dropped");
        TessolvaneActivity.setCountryLangVername(null, b("ko_KR_1234567890"), null);
        equal(state().get("language"), "1", "a 16-byte language is English");
        TessolvaneActivity.setCountryLangVername(b(""), b("zh"), b(""));
        equal(state().get("language"), "9", "zh alone");

        start("prices", dir);
        TessolvaneActivity.setChargePrices(b("$0.99|$1.99|$4.99|$9.99|$19.99|$49.99|$2.99|$7.99"));
        s = state();
        equal(s.get("price0"), "$0.99", "slot 0");
        equal(s.get("price7"), "$7.99", "slot 7");
        TessolvaneActivity.setChargePrices(new byte[0]);
        equal(state().get("price0"), "$0.99", "an empty list changes nothing");
        TessolvaneActivity.setChargePrices(b("A||C"));
        s = state();
        equal(s.get("price0") + "," + s.get("price1") + "," + s.get("price7"), "A,,|C", "A||C");

        start("messages", dir);
        TessolvaneActivity.setGooPlayMessage(b("m12345678"));
        equal(state().get("queued"), "0", "a 9-byte message is dropped");
        TessolvaneActivity.setGooPlayMessage(b("m12"));
        TessolvaneActivity.setGooPlayMessage(b("o"));
        equal(state().get("queued"), "2", "two messages in one frame");
        equal(message(NativeProbe.takeFrameMessage()), "m12.....", "first frame: the oldest, zero-filled");
        equal(message(NativeProbe.takeFrameMessage()), "o.......", "second frame");
        equal(message(NativeProbe.takeFrameMessage()), "none", "third frame: nothing");
        TessolvaneActivity.setGooPlayMessage(b("d"));
        TessolvaneActivity.setCountryLangVername(b(""), b("en"), b(""));
        equal(state().get("queued"), "0", "the language call empties the queue");

        start("opponent, stage and alarm", dir);
        TessolvaneActivity.setGooPlayOppInfo(b("KORE"), 12);
        s = state();
        equal(s.get("player2"), "", "a 4-character flag is left empty");
        equal(s.get("etcprob"), "12", "the stage still arrives");
        equal(message(NativeProbe.takeFrameMessage()), "c.......", "message c");
        TessolvaneActivity.setGooPlayOppInfo(b("../"), 3);
        equal(state().get("player2"), "", "only letters reach the flag picture path");
        NativeProbe.takeFrameMessage();
        TessolvaneActivity.setGooPlayOppInfo(b("BR"), 4);
        equal(state().get("player2"), "BR", "a flag");
        NativeProbe.takeFrameMessage();
        TessolvaneActivity.setSelectIdx(7);
        equal(state().get("etcprob"), "7", "select");
        equal(message(NativeProbe.takeFrameMessage()), "s.......", "message s");
        TessolvaneActivity.alarmExecute();
        equal(state().get("invite"), "1", "alarm");

        start("purchase sends the snapshot", dir);
        TessolvaneActivity.setCharge(500);
        s = state();
        equal(s.get("gold"), "520", "gold credited");
        equal(s.get("charge"), "1", "purchase flag");
        List<String> calls = TessolvaneActivity.takeCalls();
        equal(calls, List.of("doInfoChange(int[7] [0, 520, 2, 2, 2, 2, 2], byte[5003])"), "the snapshot");
        byte[] bytes = TessolvaneActivity.lastBytes;
        equal(bytes[1] + "," + bytes[3] + "," + bytes[4] + "," + bytes[5002], "1,4,5,5", "snapshot bytes");
        TessolvaneActivity.setCharge(0);
        equal(TessolvaneActivity.takeCalls().size(), 0, "nothing for a zero purchase");
        TessolvaneActivity.setReward(30);
        equal(state().get("gold"), "550", "reward credited");
        equal(state().get("reward"), "30", "reward shown");

        start("cloud save", dir);
        int[] numbers = {777, 900, 3, 3, 3, 3, 40000};
        byte[] remote = new byte[5003];
        Arrays.fill(remote, (byte) 5);
        remote[3] = 3;
        remote[4] = 2;
        remote[5] = 4;
        TessolvaneActivity.setSavedData(numbers, Arrays.copyOf(remote, 5002));
        equal(state().get("gold"), "20", "5002 bytes are ignored");
        TessolvaneActivity.setSavedData(null, remote);
        equal(state().get("gold"), "20", "a missing array is ignored");
        TessolvaneActivity.setSavedData(numbers, remote);
        s = state();
        equal(s.get("gold"), "900", "gold merged");
        equal(s.get("arcade"), "777", "challenge score merged");
        equal(s.get("items"), "3,3,3,3,2", "a booster count above 32765 is not taken");
        equal(s.get("prob"), "3,2,4,5", "progress merged");
        equal(numbers[6] + "," + remote[3], "40000,3", "the host's arrays are not written back");
        equal(TessolvaneActivity.takeCalls().size(), 0, "a merge sends nothing back");

        start("every host method resolves by its descriptor", dir);
        int sent = NativeProbe.callEveryHostMethod();
        calls = TessolvaneActivity.takeCalls();
        List<String> expected = List.of(
            "doGameCall(com.quorvan.pelarind)", "doHomepageCall()", "doFacebookQuorvan()", "doYoutubeQuorvan()",
            "doEtcLink()", "doHelp()", "doCharge(7)", "doReward(0123456789AB)", "doMultiPlayLogin()",
            "doMultiPlayLogout()", "doMultiPlayStart()", "doMultiPlayEnd()", "doMultiPlayScore(-2)",
            "doInfoChange(int[7] [0, 20, 2, 2, 2, 2, 2], byte[5003])",
            "doMultiPlayResult(int[7] [0, 20, 2, 2, 2, 2, 2], byte[5003])",
            "doArcdPlayResult(int[7] [0, 20, 2, 2, 2, 2, 2], byte[5003])", "doFirstTreasureGet()",
            "doLeaderboards()", "doAchievement()", "doToastMessage(상대방이 방을 나갔어요. ✓ 😀)", "doBannerAdOn()",
            "doBannerAdOff()", "doMiddleAdOn()", "doMiddleAdOff()", "doFullAdOn()", "doExit()",
            "gdpr_getCountry()", "gdpr_getLanguage()", "gdpr_openUrl(https://consent.example/GdprServer/aosdesc.html)");
        equal(sent, expected.size(), "calls made");
        for (int i = 0; i < Math.max(calls.size(), expected.size()); i++) {
            equal(i < calls.size() ? calls.get(i) : "(missing)", i < expected.size() ? expected.get(i) : "(extra)",
                  "call " + i);
        }

        start("answers of the consent manager's host", dir);
        GdprManager.country = "fr";
        equal(NativeProbe.deviceCountry(), "fr", "country");
        equal(NativeProbe.deviceLanguage(), "", "a null answer reads as empty");

        start("the consent decision takes the host's country", dir);
        GdprManager.country = "de";
        check(NativeProbe.consentAsked(), "a listed country is asked");
        start("a country outside the list records no answer", dir);
        GdprManager.country = "CH";
        check(!NativeProbe.consentAsked(), "CH is not asked");
        GdprManager.country = "DEU";
        check(NativeProbe.consentAsked(), "a later start from a listed country is asked");

        start("a method that does not exist is skipped", dir);
        check(NativeProbe.callStatic("com/quorvan/pelarind/TessolvaneActivity", "doCharge", "(I)V", 3), "doCharge (I)V");
        check(!NativeProbe.callStatic("com/quorvan/pelarind/TessolvaneActivity", "doExit", "(I)V", 3),
              "doExit with another descriptor");
        check(!NativeProbe.callStatic("com/quorvan/pelarind/TessolvaneActivity", "doCharge", "(J)V", 3),
              "a descriptor the bridge never uses");
        check(!NativeProbe.callStatic("com/quorvan/pelarind/NoSuchHost", "doExit", "()V", 0), "a missing class");
        check(!NativeProbe.callStatic("com/quorvan/pelarind/TessolvaneActivity", "doNothing", "()V", 0),
              "a missing method");
        equal(TessolvaneActivity.takeCalls(), List.of("doCharge(3)"), "only the real method ran");

        start("a thread the JVM does not know", dir);
        NativeProbe.toastFromNativeThread("from a native thread");
        equal(TessolvaneActivity.takeCalls(), List.of("doToastMessage(from a native thread)"), "the call arrived");
        equal(TessolvaneActivity.lastThread, "tessolvane", "on the attached thread");
        NativeProbe.toastFromNativeThread("and again");
        equal(TessolvaneActivity.takeCalls(), List.of("doToastMessage(and again)"), "attached again after detaching");

        start("local references are released after each call", dir);
        NativeProbe.sendSnapshots(5000);
        equal(TessolvaneActivity.takeCalls().size(), 5000, "all sent");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("bridge: all checks passed");
    }
}
