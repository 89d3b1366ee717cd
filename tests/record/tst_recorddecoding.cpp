// Reading a file name as a record: the fields, the date in field 1 only, the texts the fields
// cannot show, which names are pictures, and where the extension and the fields are cut.

#include "recordfixture.h"

class tst_RecordDecoding : public QObject
{
    Q_OBJECT

private:
    // Adds the name and expected-record columns used by the decoding rows; a data function that
    // calls it is paired with a test function that calls checkDecoding.
    static void addDecodingColumns()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PictureRecord>("expected");
    }

    // QFETCH reads the current row, so this helper works only when called from a test function
    // whose data function added both columns through addDecodingColumns.
    static void checkDecoding()
    {
        QFETCH(QString, name);
        QFETCH(PictureRecord, expected);
        QCOMPARE(ParseFileName(name, separator), expected);
    }

private Q_SLOTS:
    // Rows map a name to the full record; field 1 is the date, field 2 the location, field 3 the
    // description, and every later field is a subject.
    void parseFileName_data()
    {
        addDecodingColumns();

        QTest::newRow("all fields")
            << u"Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s
            << PictureRecord{.title = u"Harbour at dawn"_s,
                             .date = QDate(2003, 7, 4),
                             .location = u"Bay"_s,
                             .description = u"Boats coming in"_s,
                             .subjects = {u"boats"_s, u"sea"_s},
                             .extension = u".jpg"_s};
        // With no separator the whole base name is the title, and no date, location or description
        // is set.
        QTest::newRow("no separator")
            << u"IMG_0042.JPG"_s << PictureRecord{.title = u"IMG_0042"_s, .extension = u".JPG"_s};
        // An empty third field yields a location that is present but empty, which the comparison
        // tells apart from an absent one.
        QTest::newRow("empty location present") << u"Garden;1999-12-31;;.gif"_s
                                                << PictureRecord{.title = u"Garden"_s,
                                                                 .date = QDate(1999, 12, 31),
                                                                 .location = u""_s,
                                                                 .extension = u".gif"_s};
        // Two fields give a title and a date; the zero-padded date is accepted.
        QTest::newRow("two fields, leading zeros")
            << u"Cat;2001-03-07.bmp"_s
            << PictureRecord{.title = u"Cat"_s, .date = QDate(2001, 3, 7), .extension = u".bmp"_s};
        // A field 1 that is not a date leaves the date unset, while the later fields still take
        // their places by position.
        QTest::newRow("field 1 not a date")
            << u"Cat;last spring;Home.bmp"_s
            << PictureRecord{.title = u"Cat"_s, .location = u"Home"_s, .extension = u".bmp"_s};
        // Fields are "a", "b", "2001-1-2", "", "": "b" fails as a date, so the date text lands in
        // location, the description is empty and the fifth field becomes one empty subject.
        QTest::newRow("separator in title") << u"a;b;2001-1-2;;.tif"_s
                                            << PictureRecord{.title = u"a"_s,
                                                             .location = u"2001-1-2"_s,
                                                             .subjects = {u""_s},
                                                             .extension = u".tif"_s};
        QTest::newRow("empty subject kept") << u"t;2001-1-2;l;d;;s.jpg"_s
                                            << PictureRecord{.title = u"t"_s,
                                                             .date = QDate(2001, 1, 2),
                                                             .location = u"l"_s,
                                                             .description = u"d"_s,
                                                             .subjects = {u""_s, u"s"_s},
                                                             .extension = u".jpg"_s};
        // ".jpg" alone is not counted as a picture name, so nothing is cut off and the whole text
        // is the title.
        QTest::newRow("extension alone") << u".jpg"_s << PictureRecord{.title = u".jpg"_s};
        // For a name that is not a picture no extension is cut, so field 1 is "2003-7-4.txt",
        // fails as a date and leaves the date unset.
        QTest::newRow("not a picture")
            << u"notes;2003-7-4.txt"_s << PictureRecord{.title = u"notes"_s};
        QTest::newRow("not a picture, date field intact")
            << u"notes;2003-7-4;shelf"_s
            << PictureRecord{
                   .title = u"notes"_s, .date = QDate(2003, 7, 4), .location = u"shelf"_s};
        // An empty name yields a default record.
        QTest::newRow("empty name") << u""_s << PictureRecord{};
        // The base ";;;;" splits into five empty fields: empty title, no date, empty location,
        // empty description and one empty subject.
        QTest::newRow("only separators before extension")
            << u";;;;.jpg"_s
            << PictureRecord{.location = u""_s, .subjects = {u""_s}, .extension = u".jpg"_s};
        QTest::newRow("accents") << u"Café à Noël;2003-12-25;Zürich;Crème brûlée;été;ÅÄÖ.JPG"_s
                                 << PictureRecord{.title = u"Café à Noël"_s,
                                                  .date = QDate(2003, 12, 25),
                                                  .location = u"Zürich"_s,
                                                  .description = u"Crème brûlée"_s,
                                                  .subjects = {u"été"_s, u"ÅÄÖ"_s},
                                                  .extension = u".JPG"_s};
        // The fullwidth semicolon is ordinary text inside the description field.
        QTest::newRow("CJK, fullwidth semicolon is text")
            << u"東京タワー;2020-5-1;東京;夜景；雨;塔.jpg"_s
            << PictureRecord{.title = u"東京タワー"_s,
                             .date = QDate(2020, 5, 1),
                             .location = u"東京"_s,
                             .description = u"夜景；雨"_s,
                             .subjects = {u"塔"_s},
                             .extension = u".jpg"_s};
        // The cut before ".gif" falls after the last emoji, which stays whole as the only subject.
        QTest::newRow("emoji next to the extension")
            << u"😀😀;2021-12-31;🏠;🎉;👨‍👩‍👧.gif"_s
            << PictureRecord{.title = u"😀😀"_s,
                             .date = QDate(2021, 12, 31),
                             .location = u"🏠"_s,
                             .description = u"🎉"_s,
                             .subjects = {u"👨‍👩‍👧"_s},
                             .extension = u".gif"_s};
        QTest::newRow("emoji only")
            << u"😀😀.jpg"_s << PictureRecord{.title = u"😀😀"_s, .extension = u".jpg"_s};
    }

    void parseFileName() { checkDecoding(); }

    // Field 1 is the only field read as a date; the same text elsewhere stays text.
    void dateTextOutsideFieldOne_data()
    {
        // Every field here holds date-like text, but only field 1 becomes the date.
        addDecodingColumns();

        QTest::newRow("dates in every field")
            << u"2001-1-1;2001-1-2;2001-1-3;2001-1-4;2001-1-5.jpg"_s
            << PictureRecord{.title = u"2001-1-1"_s,
                             .date = QDate(2001, 1, 2),
                             .location = u"2001-1-3"_s,
                             .description = u"2001-1-4"_s,
                             .subjects = {u"2001-1-5"_s},
                             .extension = u".jpg"_s};
        // Zero-padded dates outside field 1 keep their zeros, since they are not parsed at all.
        QTest::newRow("leading zeros kept as text")
            << u"x;no date;2001-01-03;2001-01-04;2001-01-05.jpg"_s
            << PictureRecord{.title = u"x"_s,
                             .location = u"2001-01-03"_s,
                             .description = u"2001-01-04"_s,
                             .subjects = {u"2001-01-05"_s},
                             .extension = u".jpg"_s};
        // With one field the text is the title even though it would parse as a date.
        QTest::newRow("date as title only")
            << u"2001-1-2.jpg"_s << PictureRecord{.title = u"2001-1-2"_s, .extension = u".jpg"_s};
    }

    void dateTextOutsideFieldOne() { checkDecoding(); }

    // Each row lists the texts that reading the name would lose, in the order they occur.
    void droppedTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("dropped");

        QTest::newRow("second field not a date")
            << u"Cat;last spring;Home.bmp"_s << QStringList{u"last spring"_s};
        // February 29 of 2021 is not a calendar date, so the field is reported.
        QTest::newRow("impossible date") << u"x;2021-02-29;y.jpg"_s << QStringList{u"2021-02-29"_s};
        QTest::newRow("title holding the separator")
            << u"a;b;2001-1-2;;.tif"_s << QStringList{u"b"_s};
        // A blank before the date makes the whole field fail, and it is reported as written, blank
        // included.
        QTest::newRow("date with a blank")
            << u"x; 2001-1-2;Bay;.jpg"_s << QStringList{u" 2001-1-2"_s};
        // Year zero is rejected by the date parser, so the text is reported.
        QTest::newRow("year zero") << u"x;0-1-1;;.jpg"_s << QStringList{u"0-1-1"_s};
        // The exact placeholder in the location field is reported because it is not kept as a
        // location.
        QTest::newRow("location placeholder")
            << u"Dog;2001-1-2;<select below>;.jpg"_s << QStringList{u"<select below>"_s};
        // The failed date text comes before the placeholder, following field order.
        QTest::newRow("both") << u"Dog;soon;<select below>;d;s.gif"_s
                              << QStringList{u"soon"_s, u"<select below>"_s};

        QTest::newRow("camera name") << u"IMG_0042.JPG"_s << QStringList();
        // The empty field 1 after "a" is not reported, because an empty date is not lost text.
        QTest::newRow("title only, with the separator") << u"a;.jpg"_s << QStringList();
        QTest::newRow("empty date") << u"x;;Bay;d.jpg"_s << QStringList();
        QTest::newRow("leading zeros") << u"Cat;2001-03-07.tif"_s << QStringList();
        QTest::newRow("full record")
            << u"Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s << QStringList();
        // A placeholder in another letter case is kept as a location, so nothing is reported.
        QTest::newRow("location spelled otherwise than the placeholder")
            << u"Dog;2001-1-2;<Select below>;.jpg"_s << QStringList();
        // Year 50 is a valid date for the parser, so nothing is lost.
        QTest::newRow("date beyond the date box") << u"Coin;50-3-15;Rome;d.jpg"_s << QStringList();
    }

    void droppedTexts()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, dropped);
        QCOMPARE(DroppedTexts(name, separator), dropped);
    }

    // These rows expect true when ".jpg", ".gif", ".bmp" or ".tif" appears in any ASCII letter
    // case after the first character, and false when it only starts the name.
    void isPictureName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");

        QTest::newRow("a.jpg") << u"a.jpg"_s << true;
        QTest::newRow("A.JPG") << u"A.JPG"_s << true;
        QTest::newRow("mixed case gif") << u"x.GiF"_s << true;
        QTest::newRow("bmp") << u"b.bmp"_s << true;
        QTest::newRow("tif") << u"b.tif"_s << true;
        QTest::newRow(".jpg alone") << u".jpg"_s << false;
        QTest::newRow(".JPG alone") << u".JPG"_s << false;
        // "x.tiff" counts because ".tif" occurs inside ".tiff".
        QTest::newRow("x.tiff") << u"x.tiff"_s << true;
        // "photo.jpg.txt" counts because ".jpg" occurs after the first character, though the name
        // ends in ".txt".
        QTest::newRow("photo.jpg.txt") << u"photo.jpg.txt"_s << true;
        QTest::newRow("empty") << u""_s << false;
        QTest::newRow("jpg without dot") << u"jpg"_s << false;
        QTest::newRow("jpgfile") << u"jpgfile"_s << false;
        QTest::newRow("jpeg") << u"a.jpeg"_s << false;
        QTest::newRow("png") << u"a.png"_s << false;
        // The ".jpg" at the start does not count, but ".gif" at index 4 does.
        QTest::newRow("two extensions, first at the start") << u".jpg.gif"_s << true;
        QTest::newRow("same extension twice") << u".jpg.jpg"_s << true;
        QTest::newRow("emoji name") << u"😀.jpg"_s << true;
        QTest::newRow("CJK name") << u"写真.JPG"_s << true;
        // Fullwidth letters do not match the ASCII extensions.
        QTest::newRow("fullwidth letters") << u"a.ｊｐｇ"_s << false;
    }

    void isPictureName()
    {
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QCOMPARE(IsPictureName(name), expected);
    }

    // Rows expect the last four characters as the extension whatever they are, and the whole name
    // as the extension when it has four characters or fewer.
    void splitExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("extension");

        QTest::newRow("a.jpg") << u"a.jpg"_s << u"a"_s << u".jpg"_s;
        QTest::newRow("letter case kept") << u"IMG_1.JPG"_s << u"IMG_1"_s << u".JPG"_s;
        // Four characters from the end of "x.tiff" give "tiff" and leave "x." as the base.
        QTest::newRow("x.tiff") << u"x.tiff"_s << u"x."_s << u"tiff"_s;
        // With no dot the cut is still four from the end: "n" and "oext".
        QTest::newRow("no dot") << u"noext"_s << u"n"_s << u"oext"_s;
        QTest::newRow("exactly four") << u".jpg"_s << u""_s << u".jpg"_s;
        QTest::newRow("accents") << u"Café;été.jpg"_s << u"Café;été"_s << u".jpg"_s;
        QTest::newRow("emoji before extension") << u"😀😀.jpg"_s << u"😀😀"_s << u".jpg"_s;
        // A surrogate pair is one character: the cut never falls inside one.
        QTest::newRow("pair across the cut") << u"x😀abc"_s << u"x"_s << u"😀abc"_s;
        // Two emoji are two characters, fewer than four, so the base is empty.
        QTest::newRow("two emoji only") << u"😀😀"_s << u""_s << u"😀😀"_s;
        QTest::newRow("four characters, two pairs") << u"ab😀😀"_s << u""_s << u"ab😀😀"_s;
        // Five characters, "a", "b", "c" and two emoji, put the cut after "a", at UTF-16 index 1.
        QTest::newRow("five characters, two pairs") << u"abc😀😀"_s << u"a"_s << u"bc😀😀"_s;
        QTest::newRow("emoji extension") << u"pic.😀😀😀😀"_s << u"pic."_s << u"😀😀😀😀"_s;
    }

    void splitExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, baseName);
        QFETCH(QString, extension);
        // The base and the extension returned must match the row on their own, not only when
        // joined.
        const auto [actualBase, actualExtension] = SplitExtension(name);
        QCOMPARE(actualBase, baseName);
        QCOMPARE(actualExtension, extension);
        // The collector of known values cuts at the same place without copying.
        QCOMPARE(ExtensionStart(name), baseName.size());
    }

    // Rows give a base name and the fields it splits into at every separator, with nothing trimmed
    // or dropped.
    void splitFields_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("a;;b") << u"a;;b"_s << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("trailing separator") << u"a;"_s << QStringList{u"a"_s, u""_s};
        QTest::newRow("leading separator") << u";a"_s << QStringList{u""_s, u"a"_s};
        // An empty base name gives no fields at all, not one empty field.
        QTest::newRow("empty") << u""_s << QStringList{};
        QTest::newRow("no separator") << u"abc"_s << QStringList{u"abc"_s};
        // A lone separator gives two empty fields: n separators give n+1 fields.
        QTest::newRow("separator alone") << u";"_s << QStringList{u""_s, u""_s};
        QTest::newRow("blank kept") << u" "_s << QStringList{u" "_s};
        QTest::newRow("nothing trimmed or recased")
            << u" A ; b;C "_s << QStringList{u" A "_s, u" b"_s, u"C "_s};
        QTest::newRow("unicode") << u"東京;😀;é"_s << QStringList{u"東京"_s, u"😀"_s, u"é"_s};
    }

    void splitFields()
    {
        QFETCH(QString, baseName);
        QFETCH(QStringList, fields);
        QCOMPARE(SplitFields(baseName, separator), fields);
    }

    // Accepted dates are year, month and day in ASCII digits joined by "-", with 1 to 4 digits for
    // the year and 1 or 2 for month and day; leading zeros are allowed within those lengths.
    void parseRecordDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // null: no date

        QTest::newRow("no zeros") << u"2003-7-4"_s << QDate(2003, 7, 4);
        QTest::newRow("leading zeros") << u"2003-07-04"_s << QDate(2003, 7, 4);
        QTest::newRow("mixed zeros") << u"2003-07-4"_s << QDate(2003, 7, 4);
        QTest::newRow("end of year") << u"1999-12-31"_s << QDate(1999, 12, 31);
        QTest::newRow("leap day") << u"2000-2-29"_s << QDate(2000, 2, 29);
        QTest::newRow("year 1") << u"1-1-1"_s << QDate(1, 1, 1);
        QTest::newRow("year 1 with zeros") << u"0001-01-01"_s << QDate(1, 1, 1);
        QTest::newRow("three-digit year") << u"987-1-9"_s << QDate(987, 1, 9);
        QTest::newRow("year 9999") << u"9999-12-31"_s << QDate(9999, 12, 31);

        // The text must name a real calendar day; 1900 is not a leap year.
        QTest::newRow("February 30") << u"2003-2-30"_s << QDate();
        QTest::newRow("not a leap year") << u"1900-2-29"_s << QDate();
        QTest::newRow("month 13") << u"2003-13-1"_s << QDate();
        QTest::newRow("month 0") << u"2003-0-5"_s << QDate();
        QTest::newRow("day 0") << u"2003-5-0"_s << QDate();
        // Year zero is rejected in both its short and its zero-padded form.
        QTest::newRow("year 0") << u"0-1-1"_s << QDate();
        QTest::newRow("year 0000") << u"0000-1-1"_s << QDate();
        // A fifth year digit is rejected, so the largest year is 9999.
        QTest::newRow("five-digit year") << u"10000-1-1"_s << QDate();
        // "007" is rejected for its length even though its value is 7.
        QTest::newRow("three-digit month") << u"2003-007-4"_s << QDate();
        QTest::newRow("three-digit day") << u"2003-7-004"_s << QDate();
        QTest::newRow("letters") << u"last spring"_s << QDate();
        QTest::newRow("empty") << u""_s << QDate();
        QTest::newRow("blank") << u" "_s << QDate();
        // Any blank, sign, extra part or trailing text makes the whole text fail.
        QTest::newRow("leading blank") << u" 2003-7-4"_s << QDate();
        QTest::newRow("trailing blank") << u"2003-7-4 "_s << QDate();
        QTest::newRow("trailing letter") << u"2003-7-4x"_s << QDate();
        QTest::newRow("plus sign") << u"+2003-7-4"_s << QDate();
        QTest::newRow("minus sign") << u"-2003-7-4"_s << QDate();
        QTest::newRow("signed month") << u"2003-+7-4"_s << QDate();
        QTest::newRow("slashes") << u"2003/7/4"_s << QDate();
        QTest::newRow("two parts") << u"2003-7"_s << QDate();
        QTest::newRow("four parts") << u"2003-7-4-1"_s << QDate();
        QTest::newRow("double dash") << u"2003--7-4"_s << QDate();
        QTest::newRow("trailing dash") << u"2003-7-4-"_s << QDate();
        QTest::newRow("day first") << u"4-7-2003"_s << QDate();
        // Only ASCII digits and the ASCII hyphen count.
        QTest::newRow("fullwidth digits") << u"２００３-7-4"_s << QDate();
        QTest::newRow("Arabic-Indic digits") << u"٢٠٠٣-7-4"_s << QDate();
        QTest::newRow("Unicode hyphen") << u"2003‐7‐4"_s << QDate();
        QTest::newRow("with time") << u"2003-7-4T10:00"_s << QDate();
    }

    void parseRecordDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // A null expected date means the text is not a date.
        QCOMPARE(dateOrNull(ParseRecordDate(text)), expected);
    }
};

// Runs the tests without an application object, so none of these functions may need one.
QTEST_APPLESS_MAIN(tst_RecordDecoding)
#include "tst_recorddecoding.moc"
