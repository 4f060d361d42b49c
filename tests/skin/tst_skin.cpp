// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The compiled-in skin: every picture at its size and PNG kind, the style
// sheet's rules, the dial face's scale against the speed meter's needle
// geometry, and the style sheet as Qt actually applies it to named widgets.

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <cmath>

namespace {

struct PictureSpec
{
    const char *name;
    int width;
    int height;
    bool alpha;
};

// File name, pixel size and kind (RGB or RGBA) of every compiled-in picture.
const PictureSpec Pictures[] = {
    {"Splash.png", 838, 538, false},
    {"SpeedMeter.png", 195, 120, false},
    {"SpeedMeter_mph.png", 195, 120, false},
    {"Header_Left.png", 489, 132, false},
    {"Header_Center.png", 489, 132, false},
    {"Header_Right.png", 409, 132, false},
    {"Location.png", 450, 40, true},
    {"Audio_Png.png", 49, 45, false},
    {"Slider.png", 50, 47, true},
    {"Video_Pre.png", 64, 64, true},
    {"Video_Pre_Hover.png", 64, 64, true},
    {"Video_Pre_Pressed.png", 64, 64, true},
    {"Video_Next.png", 64, 64, true},
    {"Video_Next_Hover.png", 64, 64, true},
    {"Video_Next_Pressed.png", 64, 64, true},
    {"Video_Play.png", 64, 64, true},
    {"Video_Play_Hover.png", 64, 64, true},
    {"Video_Play_Pressed.png", 64, 64, true},
    {"Video_Pause.png", 64, 64, true},
    {"Video_Pause_Hover.png", 64, 64, true},
    {"Video_Pause_Pressed.png", 64, 64, true},
    {"Video_Stop.png", 64, 64, true},
    {"Video_Stop_Hover.png", 64, 64, true},
    {"Video_Stop_Pressed.png", 64, 64, true},
    {"VideoList_PrePage.png", 64, 64, true},
    {"VideoList_PrePage_Hover.png", 64, 64, true},
    {"VideoList_PrePage_Pressed.png", 64, 64, true},
    {"VideoList_NextPage.png", 64, 64, true},
    {"VideoList_NextPage_Hover.png", 64, 64, true},
    {"VideoList_NextPage_Pressed.png", 64, 64, true},
    {"Video_Import.png", 52, 49, true},
    {"Video_Import_Hover.png", 52, 49, true},
    {"Video_Import_Pressed.png", 52, 49, true},
    {"Video_Delete.png", 50, 51, true},
    {"Video_Delete_Hover.png", 50, 51, true},
    {"Video_Delete_Pressed.png", 50, 51, true},
    {"Window_Min.png", 20, 19, true},
    {"Window_Min_Hover.png", 20, 19, true},
    {"Window_Min_Pressed.png", 20, 19, true},
    {"Window_Max.png", 20, 20, true},
    {"Window_Max_Hover.png", 20, 20, true},
    {"Window_Max_Pressed.png", 20, 20, true},
    {"Window_Normal.png", 20, 20, true},
    {"Window_Normal_Hover.png", 20, 20, true},
    {"Window_Normal_Pressed.png", 20, 20, true},
    {"Window_Close.png", 20, 20, true},
    {"Window_Close_Hover.png", 20, 20, true},
    {"Window_Close_Pressed.png", 20, 20, true},
    {"plus.png", 52, 54, true},
    {"plus_hover.png", 52, 54, true},
    {"plus_pressed.png", 52, 54, true},
    {"minus.png", 55, 59, true},
    {"minus_hover.png", 55, 59, true},
    {"minus_pressed.png", 55, 59, true},
    {"shot.png", 100, 100, true},
    {"shot_Hover.png", 100, 100, true},
    {"shot_Pressed.png", 100, 100, true},
};

struct ButtonSpec
{
    const char *objectName;
    const char *normal;
    const char *hover;
    const char *pressed;
    const char *radius; // nullptr: the rule sets none
};

const ButtonSpec Buttons[] = {
    {"VideoPre", "Video_Pre.png", "Video_Pre_Hover.png", "Video_Pre_Pressed.png", "8px"},
    {"VideoNext", "Video_Next.png", "Video_Next_Hover.png", "Video_Next_Pressed.png", "8px"},
    {"VideoPlay", "Video_Play.png", "Video_Play_Hover.png", "Video_Play_Pressed.png", "8px"},
    {"VideoPause", "Video_Pause.png", "Video_Pause_Hover.png", "Video_Pause_Pressed.png", "8px"},
    {"VideoStop", "Video_Stop.png", "Video_Stop_Hover.png", "Video_Stop_Pressed.png", "8px"},
    {"VideoListNextPage", "VideoList_NextPage.png", "VideoList_NextPage_Hover.png", "VideoList_NextPage_Pressed.png",
     "8px"},
    {"VideoListPrePage", "VideoList_PrePage.png", "VideoList_PrePage_Hover.png", "VideoList_PrePage_Pressed.png",
     "8px"},
    {"VideoListItemImport", "Video_Import.png", "Video_Import_Hover.png", "Video_Import_Pressed.png", "5px"},
    {"VideoListItemDelete", "Video_Delete.png", "Video_Delete_Hover.png", "Video_Delete_Pressed.png", "5px"},
    {"WindowMin", "Window_Min.png", "Window_Min_Hover.png", "Window_Min_Pressed.png", "8px"},
    {"WindowMax", "Window_Max.png", "Window_Max_Hover.png", "Window_Max_Pressed.png", "8px"},
    {"WindowNormal", "Window_Normal.png", "Window_Normal_Hover.png", "Window_Normal_Pressed.png", "8px"},
    {"WindowClose", "Window_Close.png", "Window_Close_Hover.png", "Window_Close_Pressed.png", "8px"},
    {"Minus", "minus.png", "minus_hover.png", "minus_pressed.png", nullptr},
    {"Plus", "plus.png", "plus_hover.png", "plus_pressed.png", nullptr},
    {"Shot", "shot.png", "shot_Hover.png", "shot_Pressed.png", nullptr},
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits declarations at the semicolons that end them, keeping each one
// without its surrounding blanks and with its own ";" (as the rules are written).
QStringList declarations(const QString &block)
{
    QStringList list;
    QString current;
    int depth = 0;
    for (QChar c : block) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        current += c;
        if (c == u';' && depth == 0) {
            list << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        list << current.trimmed(); // a declaration missing its ";" shows up as a difference
    return list;
}

// The style sheet as selector -> declarations, rule by rule in file order.
QList<QPair<QString, QStringList>> parseRules(const QString &sheet)
{
    QString text = sheet;
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QList<QPair<QString, QStringList>> rules;
    int pos = 0;
    for (;;) {
        const int open = text.indexOf(u'{', pos);
        if (open < 0)
            break;
        const int close = text.indexOf(u'}', open);
        if (close < 0)
            break;
        const QString selector = text.mid(pos, open - pos).simplified();
        rules.append({selector, declarations(text.mid(open + 1, close - open - 1))});
        pos = close + 1;
    }
    return rules;
}

QString styleSheet()
{
    return QString::fromLatin1(readAll(QStringLiteral(":/qss/Drovana.qss")));
}

} // namespace

class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void noOtherPictures();

    void styleSheetText();
    void rules_data();
    void rules();
    void everyRuleOnce();
    void everyUrlResolves();

    void dialScale_data();
    void dialScale();

    void appliedPictures_data();
    void appliedPictures();
    void buttonShowsItsPicture_data();
    void buttonShowsItsPicture();
};

void TestSkin::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("hasAlpha");
    for (const PictureSpec &p : Pictures)
        QTest::newRow(p.name) << QStringLiteral(":/images/") + QLatin1String(p.name) << p.width << p.height << p.alpha;
}

void TestSkin::pictures()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, hasAlpha);

    const QByteArray png = readAll(path);
    QVERIFY2(!png.isEmpty(), qPrintable(path + QStringLiteral(" is not in the resources")));

    // The kind is read from the PNG header itself: QImage would report an
    // RGBA file without transparent pixels and an RGB file alike after loading.
    QVERIFY(png.size() > 26);
    QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    const auto be32 = [&](int at) {
        return (uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) | uchar(png[at + 3]);
    };
    QCOMPARE(int(be32(16)), width);
    QCOMPARE(int(be32(20)), height);
    QCOMPARE(int(uchar(png[24])), 8); // bits per channel
    QCOMPARE(int(uchar(png[25])), hasAlpha ? 6 : 2); // colour type: RGBA or RGB

    const QImage image(path);
    QCOMPARE(image.size(), QSize(width, height));
    QCOMPARE(image.hasAlphaChannel(), hasAlpha);
}

void TestSkin::noOtherPictures()
{
    QSet<QString> expected;
    for (const PictureSpec &p : Pictures)
        expected.insert(QLatin1String(p.name));
    QSet<QString> found;
    QDirIterator it(QStringLiteral(":/images"), QDir::Files);
    while (it.hasNext()) {
        it.next();
        found.insert(it.fileName());
    }
    QCOMPARE(found, expected);
    QCOMPARE(found.size(), 57);
}

void TestSkin::styleSheetText()
{
    const QByteArray bytes = readAll(QStringLiteral(":/qss/Drovana.qss"));
    QVERIFY(!bytes.isEmpty());
    // The program reads the sheet as Latin-1: anything beyond ASCII would be
    // a character the author did not mean.
    for (char c : bytes)
        QVERIFY2(uchar(c) < 0x80, "the style sheet is not plain ASCII");
}

void TestSkin::rules_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char *selector, std::initializer_list<const char *> decls) {
        QStringList list;
        for (const char *d : decls)
            list << QLatin1String(d);
        QTest::newRow(selector) << QString::fromLatin1(selector) << list;
    };

    row("#Drovana", {"background-color:#000000;"});
    row("#VideoWindow", {"background-image:url(:/images/Splash.png);", "background-position:50%;"});
    row("#GoogleMap", {"background-color:#121212;"});
    row("#CarSpeedMeter", {"background-image:url(:/images/SpeedMeter.png);", "background-repeat:no-repeat;"});
    row("#CarSpeedMeter[unit=\"mph\"]", {"background-image:url(:/images/SpeedMeter_mph.png);"});
    row("#Header_Center", {"border-image:url(:/images/Header_Center.png);"});
    row("#Header_Left", {"border-image:url(:/images/Header_Left.png);"});
    row("#Header_Right", {"border-image:url(:/images/Header_Right.png);"});
    row("#CarPosition", {"border-image:url(:/images/Location.png);"});
    row("#CarPositionNumber", {"background-color:#222222;", "color:#ffffff;"});
    row("#AudioIndicator", {"border-image:url(:/images/Audio_Png.png);"});
    row("#VideoListLeft, #VideoListRight", {"background-color:#aaaaaa;", "border-radius: 4px;"});
    row("#VideoTime, #VideoName", {"background-color:#000000;", "color:#ffffff;"});

    for (const ButtonSpec &b : Buttons) {
        const QString sel = QLatin1Char('#') + QLatin1String(b.objectName);
        QStringList normal{QStringLiteral("border-image:url(:/images/%1);").arg(QLatin1String(b.normal))};
        if (b.radius)
            normal << QStringLiteral("border-radius: %1;").arg(QLatin1String(b.radius));
        QTest::newRow(qPrintable(sel)) << sel << normal;
        QTest::newRow(qPrintable(sel + QStringLiteral(":hover")))
            << sel + QStringLiteral(":hover")
            << QStringList{QStringLiteral("border-image:url(:/images/%1);").arg(QLatin1String(b.hover))};
        QTest::newRow(qPrintable(sel + QStringLiteral(":pressed")))
            << sel + QStringLiteral(":pressed")
            << QStringList{QStringLiteral("border-image:url(:/images/%1);").arg(QLatin1String(b.pressed))};
    }

    row("QSlider::groove:horizontal",
        {"border: 1px solid #999999;", "height: 6px;", "left: 4px;", "right: 4px;", "border-radius: 4px;"});
    row("QSlider::handle:horizontal",
        {"border: 1px solid #5c5c5c;", "border-image:url(:/images/Slider.png);", "width: 20px;",
         "margin: -7px -7px -7px -7px;"});
    row("QSlider::sub-page:horizontal",
        {"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #005533, stop:1 #0055ff);",
         "border-radius: 4px;"});
    row("QSlider::add-page:horizontal",
        {"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #333333, stop:1 #ffffff);",
         "border-radius: 4px;"});
}

void TestSkin::rules()
{
    QFETCH(QString, selector);
    QFETCH(QStringList, expected);
    const auto rules = parseRules(styleSheet());
    for (const auto &rule : rules) {
        if (rule.first == selector) {
            QCOMPARE(rule.second, expected);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no rule for ") + selector));
}

void TestSkin::everyRuleOnce()
{
    // 12 single-widget rules and the mph dial face, 16 buttons with three
    // rules each, 4 slider rules. A second rule for a selector would silently
    // override the first.
    const auto rules = parseRules(styleSheet());
    QSet<QString> selectors;
    for (const auto &rule : rules) {
        QVERIFY2(!selectors.contains(rule.first), qPrintable(QStringLiteral("twice: ") + rule.first));
        selectors.insert(rule.first);
    }
    QCOMPARE(rules.size(), 12 + 1 + 16 * 3 + 4);
}

void TestSkin::everyUrlResolves()
{
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    auto it = url.globalMatch(styleSheet());
    int count = 0;
    while (it.hasNext()) {
        const QString path = it.next().captured(1);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        ++count;
    }
    QCOMPARE(count, 1 + 2 + 3 + 1 + 1 + 16 * 3 + 1);
}

void TestSkin::dialScale_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("fullScale");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("tick");

    // On the tick band the major marks, among them both ends and the middle,
    // must lie where the needle points for that reading; half a minor step
    // beside them, inside the band of the minor marks, the face is dark.
    const QString kmh = QStringLiteral("SpeedMeter.png");
    QTest::newRow("km/h: 0 on its mark") << kmh << 240.0 << 0.0 << 86.0 << true;
    QTest::newRow("km/h: 20 on its mark") << kmh << 240.0 << 20.0 << 86.0 << true;
    QTest::newRow("km/h: 120 on its mark") << kmh << 240.0 << 120.0 << 86.0 << true;
    QTest::newRow("km/h: 220 on its mark") << kmh << 240.0 << 220.0 << 86.0 << true;
    QTest::newRow("km/h: 240 on its mark") << kmh << 240.0 << 240.0 << 86.0 << true;
    QTest::newRow("km/h: beside 0") << kmh << 240.0 << 2.5 << 86.0 << false;
    QTest::newRow("km/h: beside 120") << kmh << 240.0 << 117.5 << 86.0 << false;
    QTest::newRow("km/h: beside 240") << kmh << 240.0 << 237.5 << 86.0 << false;
    QTest::newRow("km/h: below the scale") << kmh << 240.0 << -5.0 << 86.0 << false;
    QTest::newRow("km/h: above the scale") << kmh << 240.0 << 245.0 << 86.0 << false;

    // The mph face: 0 to 150 over the same arc, a long mark every 10 mph.
    const QString mph = QStringLiteral("SpeedMeter_mph.png");
    QTest::newRow("mph: 0 on its mark") << mph << 150.0 << 0.0 << 86.0 << true;
    QTest::newRow("mph: 10 on its mark") << mph << 150.0 << 10.0 << 86.0 << true;
    QTest::newRow("mph: 60 on its mark") << mph << 150.0 << 60.0 << 86.0 << true;
    QTest::newRow("mph: 70 on its mark") << mph << 150.0 << 70.0 << 86.0 << true;
    QTest::newRow("mph: 150 on its mark") << mph << 150.0 << 150.0 << 86.0 << true;
    QTest::newRow("mph: 75 is a short mark") << mph << 150.0 << 75.0 << 86.0 << false;
    QTest::newRow("mph: beside 60") << mph << 150.0 << 57.5 << 86.0 << false;
    QTest::newRow("mph: beside 150") << mph << 150.0 << 147.5 << 86.0 << false;
    QTest::newRow("mph: below the scale") << mph << 150.0 << -3.0 << 86.0 << false;
    QTest::newRow("mph: above the scale") << mph << 150.0 << 153.0 << 86.0 << false;
}

void TestSkin::dialScale()
{
    QFETCH(QString, face);
    QFETCH(double, fullScale);
    QFETCH(double, speed);
    QFETCH(double, radius);
    QFETCH(bool, tick);

    // The speed meter turns its needle about (97.0, 98.0) by
    // speed * 9/11 * 240/fullScale - 1080/11 degrees clockwise from straight
    // up: 9/11 degree a km/h on the km/h face, the same arc for either face.
    const double a = qDegreesToRadians(speed * 9.0 / 11.0 * (240.0 / fullScale) - 1080.0 / 11.0);
    const QPointF at(97.0 + radius * std::sin(a), 98.0 - radius * std::cos(a));
    const QImage dial(QStringLiteral(":/images/") + face);
    QVERIFY(!dial.isNull());
    const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
    QVERIFY(dial.rect().contains(pixel));
    const int lightness = QColor(dial.pixel(pixel)).lightness();
    if (tick)
        QVERIFY2(lightness > 110, qPrintable(QString::number(lightness)));
    else
        QVERIFY2(lightness < 80, qPrintable(QString::number(lightness)));
}

void TestSkin::appliedPictures_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("picture");

    // Opaque pictures, shown 1:1 when the widget has the picture's size:
    // what Qt paints must then be the picture itself. The speed meter carries
    // its unit as the property "unit".
    QTest::newRow("dial face, km/h") << "CarSpeedMeter"
                                     << "kmh"
                                     << "SpeedMeter.png";
    QTest::newRow("dial face, mph") << "CarSpeedMeter"
                                    << "mph"
                                    << "SpeedMeter_mph.png";
    QTest::newRow("video surface") << "VideoWindow"
                                   << ""
                                   << "Splash.png";
    QTest::newRow("title left") << "Header_Left"
                                << ""
                                << "Header_Left.png";
    QTest::newRow("title centre") << "Header_Center"
                                  << ""
                                  << "Header_Center.png";
    QTest::newRow("title right") << "Header_Right"
                                 << ""
                                 << "Header_Right.png";
    QTest::newRow("loudspeaker") << "AudioIndicator"
                                 << ""
                                 << "Audio_Png.png";
}

void TestSkin::appliedPictures()
{
    QFETCH(QString, objectName);
    QFETCH(QString, unit);
    QFETCH(QString, picture);

    const QImage expected = QImage(QStringLiteral(":/images/") + picture).convertToFormat(QImage::Format_RGB32);
    QWidget window;
    window.setObjectName(QStringLiteral("Drovana"));
    QWidget *w = new QWidget(&window);
    w->setObjectName(objectName);
    if (!unit.isEmpty())
        w->setProperty("unit", unit);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setGeometry(QRect(QPoint(0, 0), expected.size()));
    window.resize(expected.size());
    window.setStyleSheet(styleSheet());

    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown, expected);
}

void TestSkin::buttonShowsItsPicture_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("picture");
    for (const ButtonSpec &b : Buttons)
        QTest::newRow(b.objectName) << QString::fromLatin1(b.objectName) << QString::fromLatin1(b.normal);
}

void TestSkin::buttonShowsItsPicture()
{
    QFETCH(QString, objectName);
    QFETCH(QString, picture);

    // A button at its picture's size on the black window shows the picture
    // over black: a misspelt selector or image name leaves a plain button.
    const QImage image(QStringLiteral(":/images/") + picture);
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        QPainter p(&expected);
        p.drawImage(0, 0, image);
    }

    QWidget window;
    window.setObjectName(QStringLiteral("Drovana"));
    window.setAttribute(Qt::WA_StyledBackground);
    QPushButton *button = new QPushButton(&window);
    button->setObjectName(objectName);
    button->setGeometry(QRect(QPoint(0, 0), image.size()));
    window.resize(image.size());
    window.setStyleSheet(styleSheet());

    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Within the rounded corners the border radius may clip a little; compare
    // the inner part, allowing for rounding in the blend.
    const int inset = image.width() / 5;
    int worst = 0;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("largest channel difference %1").arg(worst)));
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
