// Composing a file name from a record: the fields in their order, separators typed into a field,
// dates without leading zeros, and a composed name read back and composed again unchanged.

#include "recordfixture.h"

class tst_RecordComposing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a record with the exact name expected; the rows pin the field order as title,
    // date, location, description, then one field per subject, with the extension appended after
    // the last field and no separator before it.
    void composeFileName_data()
    {
        QTest::addColumn<PictureRecord>("record");
        QTest::addColumn<QString>("expected");

        // Traced: six fields joined by the separator give "Harbour at dawn;2003-7-4;Bay;Boats
        // coming in;boats;sea", then ".jpg" is appended directly; the month 7 and day 4 are
        // written without zeros.
        QTest::newRow("all fields")
            << PictureRecord{.title = u"Harbour at dawn"_s,
                             .date = QDate(2003, 7, 4),
                             .location = u"Bay"_s,
                             .description = u"Boats coming in"_s,
                             .subjects = {u"boats"_s, u"sea"_s},
                             .extension = u".jpg"_s}
            << u"Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s;
        // Only the exact text "<select below>" is written as an empty location; the next row shows
        // that an absent location composes to the same "Garden;1999-12-31;;.gif".
        QTest::newRow("placeholder location") << PictureRecord{.title = u"Garden"_s,
                                                               .date = QDate(1999, 12, 31),
                                                               .location = u"<select below>"_s,
                                                               .extension = u".gif"_s}
                                              << u"Garden;1999-12-31;;.gif"_s;
        QTest::newRow("absent location") << PictureRecord{.title = u"Garden"_s,
                                                          .date = QDate(1999, 12, 31),
                                                          .extension = u".gif"_s}
                                         << u"Garden;1999-12-31;;.gif"_s;
        // In location and description each separator becomes a blank, so "North;east" is written
        // as "North east" and the name still splits into the same number of fields.
        QTest::newRow("separators in location and description")
            << PictureRecord{.title = u"Pier"_s,
                             .date = QDate(2010, 1, 9),
                             .location = u"North;east"_s,
                             .description = u"one;two"_s,
                             .subjects = {u"x"_s},
                             .extension = u".BMP"_s}
            << u"Pier;2010-1-9;North east;one two;x.BMP"_s;
        // The title keeps its separator, so this name splits into an extra field when read back;
        // for that reason roundTrip_data has no row with a separator in the title.
        QTest::newRow("separator in title kept") << PictureRecord{.title = u"a;b"_s,
                                                                  .date = QDate(2001, 1, 2),
                                                                  .location = u""_s,
                                                                  .extension = u".tif"_s}
                                                 << u"a;b;2001-1-2;;.tif"_s;
        // Empty fields still get their separators: empty title, date, empty location, empty
        // description and one empty subject give four separators before ".jpg".
        QTest::newRow("empty title, one empty subject") << PictureRecord{.title = u""_s,
                                                                         .date = QDate(2001, 1, 2),
                                                                         .location = u""_s,
                                                                         .subjects = {u""_s},
                                                                         .extension = u".jpg"_s}
                                                        << u";2001-1-2;;;.jpg"_s;
        // The placeholder match is case-sensitive, so "<Select below>" is written as an ordinary
        // location.
        QTest::newRow("placeholder in other case is a location")
            << PictureRecord{.title = u"Dog"_s,
                             .date = QDate(2001, 1, 2),
                             .location = u"<Select below>"_s,
                             .extension = u".jpg"_s}
            << u"Dog;2001-1-2;<Select below>;.jpg"_s;
        // Replacement is one blank per separator with nothing collapsed or trimmed: ";;a;" becomes
        // "  a " (two blanks, a, one blank) and ";" becomes " ".
        QTest::newRow("consecutive separators each become a blank")
            << PictureRecord{.title = u"T"_s,
                             .date = QDate(2001, 1, 2),
                             .location = u";;a;"_s,
                             .description = u";"_s,
                             .extension = u".jpg"_s}
            << u"T;2001-1-2;  a ; .jpg"_s;
        // A subject keeps its separator, so "a;b" and "c" are written as "a;b;c" and the name no
        // longer tells the two subjects apart.
        QTest::newRow("separator in subject kept") << PictureRecord{.title = u"T"_s,
                                                                    .date = QDate(2001, 1, 2),
                                                                    .subjects = {u"a;b"_s, u"c"_s},
                                                                    .extension = u".jpg"_s}
                                                   << u"T;2001-1-2;;;a;b;c.jpg"_s;
        // Blanks at either end of any field are written as they are.
        QTest::newRow("nothing trimmed") << PictureRecord{.title = u" T "_s,
                                                          .date = QDate(2001, 1, 2),
                                                          .location = u" L "_s,
                                                          .description = u" D "_s,
                                                          .subjects = {u" s "_s},
                                                          .extension = u".jpg"_s}
                                         << u" T ;2001-1-2; L ; D ; s .jpg"_s;
        // Without an extension the name ends right after the description field, here the empty
        // location and description giving "T;2001-1-2;;".
        QTest::newRow("absent extension")
            << PictureRecord{.title = u"T"_s, .date = QDate(2001, 1, 2)} << u"T;2001-1-2;;"_s;
        // An absent date still takes its place as an empty field between title and location.
        QTest::newRow("absent date leaves the field empty")
            << PictureRecord{.title = u"T"_s, .extension = u".jpg"_s} << u"T;;;.jpg"_s;
        QTest::newRow("accents")
            << PictureRecord{.title = u"Café à Noël"_s,
                             .date = QDate(2003, 12, 25),
                             .location = u"Zürich;Gare"_s,
                             .description = u"Crème brûlée"_s,
                             .subjects = {u"été"_s, u"ÅÄÖ"_s},
                             .extension = u".JPG"_s}
            << u"Café à Noël;2003-12-25;Zürich Gare;Crème brûlée;été;ÅÄÖ.JPG"_s;
        // The fullwidth semicolon in the description is not the separator, so it is neither
        // replaced nor split on.
        QTest::newRow("CJK") << PictureRecord{.title = u"東京タワー"_s,
                                              .date = QDate(2020, 5, 1),
                                              .location = u"東京"_s,
                                              .description = u"夜景；雨"_s,
                                              .subjects = {u"塔"_s, u"夜"_s},
                                              .extension = u".jpg"_s}
                             << u"東京タワー;2020-5-1;東京;夜景；雨;塔;夜.jpg"_s;
        // Multi-unit characters, including the joined family emoji, are copied without change;
        // only the ASCII separator in the location becomes a blank.
        QTest::newRow("emoji")
            << PictureRecord{.title = u"Party 🎉"_s,
                             .date = QDate(2021, 12, 31),
                             .location = u"Home 🏠;garden"_s,
                             .description = u"😀"_s,
                             .subjects = {u"🎂"_s, u"👨‍👩‍👧"_s},
                             .extension = u".gif"_s}
            << u"Party 🎉;2021-12-31;Home 🏠 garden;😀;🎂;👨‍👩‍👧.gif"_s;
    }

    void composeFileName()
    {
        QFETCH(PictureRecord, record);
        QFETCH(QString, expected);
        // Composes with the fixture's separator, the same one the decoding tests use.
        QCOMPARE(ComposeFileName(record, separator), expected);
    }

    // A composed name read back and composed again is the same name.
    void roundTrip_data()
    {
        QTest::addColumn<PictureRecord>("record");

        // Each row is a record whose composed name must survive a parse and a second compose.
        QTest::newRow("all fields") << PictureRecord{.title = u"Harbour at dawn"_s,
                                                     .date = QDate(2003, 7, 4),
                                                     .location = u"Bay"_s,
                                                     .description = u"Boats coming in"_s,
                                                     .subjects = {u"boats"_s, u"sea"_s},
                                                     .extension = u".jpg"_s};
        QTest::newRow("placeholder") << PictureRecord{.title = u"Garden"_s,
                                                      .date = QDate(1999, 12, 31),
                                                      .location = u"<select below>"_s,
                                                      .extension = u".gif"_s};
        // Leading, doubled and trailing separators in the description all become blanks on the
        // first compose, so the name read back has the same field count.
        QTest::newRow("separators in location and description")
            << PictureRecord{.title = u"Pier"_s,
                             .date = QDate(2010, 1, 9),
                             .location = u"North;east"_s,
                             .description = u";one;;two;"_s,
                             .subjects = {u"x"_s},
                             .extension = u".BMP"_s};
        // No title and no subjects: the name is ";2001-1-2;;.tif" and every field reads back
        // empty.
        QTest::newRow("empty everything")
            << PictureRecord{.date = QDate(2001, 1, 2), .location = u""_s, .extension = u".tif"_s};
        // The trailing empty subject makes the name end in ";.Tif", which must still read back as
        // three subjects, the last one empty.
        QTest::newRow("empty subjects among others")
            << PictureRecord{.title = u"t"_s,
                             .date = QDate(1, 1, 1),
                             .location = u"l"_s,
                             .description = u"d"_s,
                             .subjects = {u""_s, u"s"_s, u""_s},
                             .extension = u".Tif"_s};
        // The largest date in these rows; it has to format and parse back within the parser's
        // four-digit year limit.
        QTest::newRow("last day of year 9999") << PictureRecord{.title = u"far"_s,
                                                                .date = QDate(9999, 12, 31),
                                                                .location = u"x"_s,
                                                                .extension = u".jpg"_s};
        QTest::newRow("unicode") << PictureRecord{.title = u"Café 東京 😀"_s,
                                                  .date = QDate(2020, 2, 29),
                                                  .location = u"Zürich 🏠"_s,
                                                  .description = u"夜景；雨"_s,
                                                  .subjects = {u"été"_s, u"塔"_s, u"🎂"_s},
                                                  .extension = u".gif"_s};
    }

    // Location and description are not compared field by field, because composing may already have
    // turned the placeholder into an empty field and separators into blanks; the second compose
    // must still match the first name.
    void roundTrip()
    {
        QFETCH(PictureRecord, record);
        const QString name = ComposeFileName(record, separator);
        const PictureRecord decoded = ParseFileName(name, separator);
        QCOMPARE(ComposeFileName(decoded, separator), name);
        QCOMPARE(decoded.title, record.title);
        // Dates are compared through dateOrNull on both sides, as in the other date checks.
        QCOMPARE(dateOrNull(decoded.date), dateOrNull(record.date));
        QCOMPARE(decoded.subjects, record.subjects);
        QCOMPARE(decoded.extension, record.extension);
    }

    void leadingZeroDatesRewritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        // Parsing accepts zero-padded dates, and composing writes them back without zeros, so the
        // name itself changes.
        QTest::newRow("month and day") << u"Cat;2001-03-07;;.bmp"_s << u"Cat;2001-3-7;;.bmp"_s;
        QTest::newRow("year too") << u"Old;0987-01-09;Rome;;x.jpg"_s
                                  << u"Old;987-1-9;Rome;;x.jpg"_s;
        // Zeros in the year are dropped as well: "0001-01-01" becomes "1-1-1".
        QTest::newRow("year one") << u"Y;0001-01-01;;.gif"_s << u"Y;1-1-1;;.gif"_s;
        // A date already without zeros comes back unchanged.
        QTest::newRow("already without zeros")
            << u"Z;2001-12-31;;.gif"_s << u"Z;2001-12-31;;.gif"_s;
    }

    void leadingZeroDatesRewritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ComposeFileName(ParseFileName(name, separator), separator), expected);
    }

    void formatRecordDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");

        // Year, month and day are written in decimal without padding and joined by "-".
        QTest::newRow("4 July 2003") << QDate(2003, 7, 4) << u"2003-7-4"_s;
        QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << u"1999-12-31"_s;
        QTest::newRow("9 January 2010") << QDate(2010, 1, 9) << u"2010-1-9"_s;
        QTest::newRow("10 October 2010") << QDate(2010, 10, 10) << u"2010-10-10"_s;
        QTest::newRow("year 1") << QDate(1, 1, 1) << u"1-1-1"_s;
        QTest::newRow("year 987") << QDate(987, 1, 9) << u"987-1-9"_s;
    }

    void formatRecordDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        const QString text = FormatRecordDate(date);
        QCOMPARE(text, expected);
        // The formatted text must parse back to the same date.
        QCOMPARE(dateOrNull(ParseRecordDate(text)), date);
    }
};

// Runs the tests without an application object, so none of these functions may need one.
QTEST_APPLESS_MAIN(tst_RecordComposing)
#include "tst_recordcomposing.moc"
