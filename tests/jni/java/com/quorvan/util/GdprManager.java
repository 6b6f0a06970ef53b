package com.quorvan.util;

import com.quorvan.pelarind.TessolvaneActivity;

/** The consent manager's host side: the device's country and language, and a page opened in the browser. */
public class GdprManager {
    public static String country = "DE";

    public static String gdpr_getCountry() {
        TessolvaneActivity.record("gdpr_getCountry()");
        return country;
    }

    public static String gdpr_getLanguage() {
        TessolvaneActivity.record("gdpr_getLanguage()");
        return null;
    }

    public static void gdpr_openUrl(String url) { TessolvaneActivity.record("gdpr_openUrl(" + url + ")"); }
}
