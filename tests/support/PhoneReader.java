// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads QR pictures the way Android scanner apps do: ZXing's decoder, then its result
// parsers. For each picture named on the command line it prints "@" and then one
// "name=value" line per parsed field, with "\" and line breaks escaped as \\ \n \r.
import com.google.zxing.BarcodeFormat;
import com.google.zxing.BinaryBitmap;
import com.google.zxing.DecodeHintType;
import com.google.zxing.MultiFormatReader;
import com.google.zxing.Result;
import com.google.zxing.client.j2se.BufferedImageLuminanceSource;
import com.google.zxing.client.result.AddressBookParsedResult;
import com.google.zxing.client.result.CalendarParsedResult;
import com.google.zxing.client.result.GeoParsedResult;
import com.google.zxing.client.result.ParsedResult;
import com.google.zxing.client.result.ResultParser;
import com.google.zxing.client.result.TelParsedResult;
import com.google.zxing.client.result.WifiParsedResult;
import com.google.zxing.common.HybridBinarizer;
import java.io.File;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.text.SimpleDateFormat;
import java.util.Collections;
import java.util.EnumMap;
import java.util.Map;
import java.util.TimeZone;
import javax.imageio.ImageIO;

public final class PhoneReader {
  private static PrintStream out;

  public static void main(String[] args) throws Exception {
    // Not the platform's encoding: a C locale would turn every non-ASCII letter into "?".
    out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, "UTF-8");
    Map<DecodeHintType, Object> hints = new EnumMap<>(DecodeHintType.class);
    hints.put(DecodeHintType.TRY_HARDER, Boolean.TRUE);
    hints.put(DecodeHintType.POSSIBLE_FORMATS, Collections.singletonList(BarcodeFormat.QR_CODE));
    for (String name : args) {
      out.println("@");
      Result result;
      try {
        BinaryBitmap bitmap = new BinaryBitmap(
            new HybridBinarizer(new BufferedImageLuminanceSource(ImageIO.read(new File(name)))));
        result = new MultiFormatReader().decode(bitmap, hints);
      } catch (Exception e) {
        print("error", e.getClass().getSimpleName());
        continue;
      }
      print("raw", result.getText());
      describe(ResultParser.parseResult(result));
    }
    out.flush();
  }

  private static void describe(ParsedResult parsed) {
    print("type", parsed.getType().toString());
    if (parsed instanceof WifiParsedResult) {
      WifiParsedResult wifi = (WifiParsedResult)parsed;
      print("ssid", wifi.getSsid());
      print("password", wifi.getPassword());
      print("security", wifi.getNetworkEncryption());
      print("hidden", Boolean.toString(wifi.isHidden()));
    } else if (parsed instanceof AddressBookParsedResult) {
      AddressBookParsedResult card = (AddressBookParsedResult)parsed;
      print("name", card.getNames());
      print("org", card.getOrg());
      print("tel", card.getPhoneNumbers());
      print("email", card.getEmails());
      print("url", card.getURLs());
      print("address", card.getAddresses());
      print("note", card.getNote());
    } else if (parsed instanceof TelParsedResult) {
      print("number", ((TelParsedResult)parsed).getNumber());
    } else if (parsed instanceof GeoParsedResult) {
      GeoParsedResult geo = (GeoParsedResult)parsed;
      print("latitude", Double.toString(geo.getLatitude()));
      print("longitude", Double.toString(geo.getLongitude()));
    } else if (parsed instanceof CalendarParsedResult) {
      CalendarParsedResult event = (CalendarParsedResult)parsed;
      print("summary", event.getSummary());
      print("location", event.getLocation());
      print("description", event.getDescription());
      print("start", when(event.getStartTimestamp(), event.isStartAllDay()));
      print("end", when(event.getEndTimestamp(), event.isEndAllDay()));
    }
  }

  // Instants in UTC; all-day dates as the reader's calendar shows them.
  private static String when(long millis, boolean allDay) {
    if (millis < 0)
      return null;
    SimpleDateFormat format = new SimpleDateFormat(allDay ? "yyyyMMdd" : "yyyyMMdd'T'HHmmss'Z'");
    if (!allDay)
      format.setTimeZone(TimeZone.getTimeZone("UTC"));
    return format.format(millis);
  }

  private static void print(String name, String[] values) {
    if (values != null)
      for (String value : values)
        print(name, value);
  }

  private static void print(String name, String value) {
    if (value == null)
      return;
    out.println(name + "=" + value.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r"));
  }
}
