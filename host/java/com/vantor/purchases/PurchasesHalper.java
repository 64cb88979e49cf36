package com.vantor.purchases;

import com.vantor.lib.CallLog;
import com.vantor.lib.FrameQueue;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The store. The desktop has none: every purchase is answered as failed and no price arrives, so
 * the bank shows its offers without a price. With --sandbox the store is simulated: prices and
 * purchases are answered some frames later, and every purchase is marked as a sandbox one (in the
 * record's "sandbox" field and its receipt), so that it can never pass for real money.
 */
public final class PurchasesHalper {
    private static final boolean SANDBOX = Boolean.getBoolean("corvane.sandbox");
    private static final int PRICE_DELAY_FRAMES = 20;
    private static final int PURCHASE_DELAY_FRAMES = 30;
    /** A product's number in its line ("gold_03", "crystals_03_x3": the third) picks its tier. */
    private static final double[] PRICE_TIERS = {0.99, 1.99, 4.99, 9.99, 19.99, 49.99};
    private static final Map<String, Double> priced = new LinkedHashMap<>();
    private static int orders;

    private PurchasesHalper() {}

    /** The game asks for the prices of its products: a JSON array of their ids. */
    public static void nativeGetPriceByKey(String idsJson) {
        CallLog.note("nativeGetPriceByKey", idsJson);
        if (!SANDBOX) {
            return;
        }
        List<String> ids = parseIds(idsJson);
        StringBuilder list = new StringBuilder("[");
        synchronized (priced) {
            for (int i = 0; i < ids.size(); ++i) {
                double price = PRICE_TIERS[tierOf(ids.get(i), i)];
                priced.put(ids.get(i), price);
                if (i > 0) {
                    list.append(',');
                }
                list.append("{\"key\":").append(quote(ids.get(i)))
                        .append(",\"localizedPrice\":")
                        .append(quote(String.format(Locale.ROOT, "$%.2f", price)))
                        .append(",\"price\":").append(String.format(Locale.ROOT, "%.2f", price))
                        .append(",\"code\":\"USD\"}");
            }
        }
        String answer = list.append(']').toString();
        FrameQueue.postAfterFrames(PRICE_DELAY_FRAMES, () -> nativePriceDidComplateLoad(answer));
    }

    /** The player buys a product; the answer comes exactly once, on a later frame. */
    public static void nativePurchaseItem(String productId) {
        CallLog.note("nativePurchaseItem", productId);
        boolean known;
        synchronized (priced) {
            known = priced.containsKey(productId);
        }
        if (!SANDBOX || !known) {
            FrameQueue.postAfterFrames(PURCHASE_DELAY_FRAMES, () -> nativePurchaseDidFailed(productId));
            return;
        }
        int order = ++orders;
        String record = "{\"productId\":" + quote(productId)
                + ",\"orderId\":\"SANDBOX." + order + "\""
                + ",\"receipt\":\"sandbox-receipt-" + order + "\""
                + ",\"purchaseTime\":\"" + System.currentTimeMillis() + "\""
                + ",\"sandbox\":1}";
        FrameQueue.postAfterFrames(PURCHASE_DELAY_FRAMES,
                () -> nativeDidComplatePurchase(record, "sandbox"));
    }

    /** The tier of a product: its first number, counted from 1; without one, its place. */
    private static int tierOf(String productId, int place) {
        Matcher number = Pattern.compile("\\d+").matcher(productId);
        int tier = number.find() ? Integer.parseInt(number.group()) - 1 : place;
        return Math.max(0, Math.min(tier, PRICE_TIERS.length - 1));
    }

    /** The ids of a JSON array of plain strings, as the game writes it. */
    private static List<String> parseIds(String json) {
        List<String> ids = new ArrayList<>();
        StringBuilder current = null;
        boolean escaped = false;
        for (int i = 0; json != null && i < json.length(); ++i) {
            char c = json.charAt(i);
            if (current == null) {
                if (c == '"') {
                    current = new StringBuilder();
                }
            } else if (escaped) {
                current.append(c);
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                ids.add(current.toString());
                current = null;
            } else {
                current.append(c);
            }
        }
        return ids;
    }

    private static String quote(String text) {
        return "\"" + text.replace("\\", "\\\\").replace("\"", "\\\"") + "\"";
    }

    private static native void nativePriceDidComplateLoad(String prices);
    private static native void nativeDidComplatePurchase(String purchase, String extra);
    private static native void nativePurchaseDidFailed(String productId);
}
