/*
 * Checks the shared widgets both by value (type sizes, icon lookup, tip state, palette colours)
 * and by pixels drawn offscreen. The fixture puts the application-wide font, text scale and colour
 * scheme into a known state before each test, since the tests themselves change some of them. The
 * gallery test places the widgets at fixed positions in one small window, sets hover tips, grabs
 * the window, and then samples ink and colours at coordinates worked out from that layout. Moving
 * a widget there means moving its sample points too.
 */
#include "core/TextScale.h"
#include "kit/widgets/CenterNote.h"
#include "kit/widgets/HoverTipLayer.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/TargetMark.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "shell/widgets/SidebarBackground.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Text scale and scheme are global, so a value left behind by one test would change the sizes and
// colours of the next. SetUp therefore sets them all again instead of relying on how the last test
// ended.
class Kit : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP")));
        TextScale::setFactor(1.0);
        Theme::setScheme(Theme::Scheme::Light);
        MaterialSymbols::registerFonts();
    }
    // A test may leave the factor at 1.2; resetting it here also protects tests outside this
    // fixture.
    void TearDown() override { TextScale::setFactor(1.0); }
};

// The number of pixels in `rect` darker than mid grey.
int darkPixels(const QImage& image, const QRect& rect)
{
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence the <=
    // in both loops. The rectangle must lie within the image, as pixel() has no valid answer
    // outside it.
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

// A plain label that paints its text cut off at its width, as the bars and chips do.
class CutLabel : public QWidget {
public:
    CutLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(UIType::note());
        // The 6 on each side is the same inset the gallery test passes to fullTextOnHover, so the
        // text here and the text in the bubble start at the same x.
        p.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }

private:
    QString m_text;
};

} // namespace

TEST_F(Kit, TypeScaleFollowsTheTextSize)
{
    // The offscreen screen pins the logical DPI; the roles are in layout points whatever it is.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    struct Case {
        double factor;
        double heading, body, note;
        int statusLine;
    };
    // The roles scale straight from 16, 14 and 13: at factor 1.1 they are 17.6, 15.4 and 14.3. The
    // status line height is a whole number and is listed separately for each factor.
    const Case cases[] = {{1.0, 16, 14, 13, 30}, {1.1, 17.6, 15.4, 14.3, 32}, {1.2, 19.2, 16.8, 15.6, 33}};
    for (const Case& c : cases) {
        TextScale::setFactor(c.factor);
        EXPECT_NEAR(UIType::sizeOf(UIType::heading()), c.heading, 1e-9);
        EXPECT_NEAR(UIType::sizeOf(UIType::body()), c.body, 1e-9);
        EXPECT_NEAR(UIType::sizeOf(UIType::bodyBold()), c.body, 1e-9);
        EXPECT_NEAR(UIType::sizeOf(UIType::note()), c.note, 1e-9);
        EXPECT_NEAR(UIType::sizeOf(UIType::eventTitle()), c.note, 1e-9);
        EXPECT_EQ(UIType::inputStatusLineHeight(), c.statusLine);
    }
    EXPECT_EQ(UIType::heading().weight(), QFont::DemiBold);
    EXPECT_EQ(UIType::body().weight(), QFont::Normal);
}

TEST_F(Kit, IconFontCarriesEveryNamedIcon)
{
    // Both the outlined and the filled face must be there, because the loop below dereferences the
    // optional font without a further check.
    ASSERT_TRUE(MaterialSymbols::isAvailable(false));
    ASSERT_TRUE(MaterialSymbols::isAvailable(true));
    for (const bool fill : {false, true}) {
        const QFontMetricsF fm(*MaterialSymbols::font(24, fill));
        for (auto it = MaterialSymbols::codepoints().cbegin(); it != MaterialSymbols::codepoints().cend(); ++it)
            EXPECT_TRUE(fm.inFontUcs4(it.value())) << it.key().toStdString() << (fill ? " filled" : "");
    }
    EXPECT_EQ(MaterialSymbols::glyph(QStringLiteral("settings")), QString(QChar(0xE8B8)));
    // An unknown name comes back as its own text, not as an empty string.
    EXPECT_EQ(MaterialSymbols::glyph(QStringLiteral("no_such_icon")), QStringLiteral("no_such_icon"));
    // Sizes are held within 20 to 48: 12 and 18 become 20, 60 becomes 48, and 24 passes through
    // unchanged.
    const std::pair<double, double> optical[] = {{12, 20}, {18, 20}, {24, 24}, {60, 48}};
    for (const auto& [size, opsz] : optical)
        EXPECT_DOUBLE_EQ(MaterialSymbols::opticalSize(size), opsz);
    MIcon icon(QStringLiteral("repeat"), 13);
    EXPECT_EQ(icon.size(), QSize(13, 13));
}

TEST_F(Kit, IconsWithoutTheFontAreBullets)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without the fill the dark counts would be
    // random.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    // Passing no font forces the fallback drawing, even though the fixture has registered the icon
    // fonts.
    MIcon::draw(p, QRectF(0, 0, 40, 40), QStringLiteral("settings"), 40, std::nullopt);
    p.end();
    // A bullet leaves ink in the middle 12 by 12 pixels and none in the corner, which tells it
    // apart from the icon's name drawn as text across the square.
    EXPECT_GT(darkPixels(image, QRect(14, 14, 12, 12)), 10);
    EXPECT_EQ(darkPixels(image, QRect(0, 0, 8, 8)), 0);
}

TEST_F(Kit, GalleryRendersOffscreen)
{
    const Theme& theme = Theme::light();
    QWidget root;
    root.resize(360, 160);
    QPalette pal;
    pal.setColor(QPalette::Window, theme.windowBackground);
    pal.setColor(QPalette::WindowText, Qt::black);
    // The palette is fixed here so that the brightness comparisons below do not depend on the
    // platform's own colours.
    root.setPalette(pal);
    root.setAutoFillBackground(true);

    auto* filled = new MIcon(QStringLiteral("check_box"), 40, true, 400, &root);
    filled->move(10, 10);
    auto* outlined = new MIcon(QStringLiteral("check_box"), 40, false, 400, &root);
    outlined->move(60, 10);
    auto* gear = new MIcon(QStringLiteral("settings"), 24, false, 400, &root);
    gear->move(110, 18);
    auto* mark = new TargetMark(&root);
    mark->move(150, 20);
    auto* sidebar = new SidebarBackground(&root);
    sidebar->setGeometry(260, 0, 100, 60);
    auto* note = new CenterNote(QStringLiteral("予定はありません"), &root);
    note->setGeometry(260, 60, 100, 40);
    const QString longTitle = QStringLiteral("とても長いタイトルの終日の予定");
    auto* label = new CutLabel(longTitle, &root);
    label->setGeometry(20, 110, 80, 20);
    auto* fits = new CutLabel(QStringLiteral("短い"), &root);
    fits->setGeometry(20, 135, 80, 20);
    // Qt stacks a later child above its earlier siblings, so the layer is made last: the bubble
    // has to cover the label in the grabbed image.
    auto* layer = new HoverTipLayer(&root);
    root.show();

    const QColor fill(200, 40, 40);
    // A label whose text fits still becomes the current one; only the bubble is missing. The two
    // facts are checked apart.
    fullTextOnHover(fits, QStringLiteral("短い"), true, 13, QFont::Normal, 6, fill);
    EXPECT_EQ(layer->currentLabel(), fits);
    EXPECT_FALSE(layer->bubbleRect()) << "a label whose text fits gets no bubble";
    fullTextOnHover(label, longTitle, true, 13, QFont::Normal, 6, fill);
    EXPECT_EQ(layer->currentLabel(), label) << "the later tip wins";
    const auto bubble = layer->bubbleRect();
    ASSERT_TRUE(bubble);
    EXPECT_DOUBLE_EQ(bubble->left(), 20); // inset 6 = margin 6: the text lines up with the label's
    EXPECT_DOUBLE_EQ(bubble->height(), 20);
    EXPECT_GT(bubble->width(), 80);

    const QImage image = root.grab().toImage();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kit-gallery.png"));
    ASSERT_TRUE(image.save(path));
    const QImage saved(path);
    // The pixel checks below use widget coordinates directly, which holds only while one layout
    // point is one image pixel.
    ASSERT_EQ(saved.size(), QSize(360, 160));

    // The filled box is mostly ink, the outlined one mostly ground.
    const int filledInk = darkPixels(saved, QRect(10, 10, 40, 40));
    const int outlinedInk = darkPixels(saved, QRect(60, 10, 40, 40));
    EXPECT_GT(outlinedInk, 40);
    // Both icons have the same glyph name, size and weight, so the difference in ink comes from
    // the fill alone.
    EXPECT_GT(filledInk, 2 * outlinedInk);
    EXPECT_LT(qGray(saved.pixel(10 + 12, 10 + 12)), 100) << "inside the filled box";
    EXPECT_GT(qGray(saved.pixel(60 + 12, 10 + 12)), 180) << "inside the outlined box";
    EXPECT_GT(darkPixels(saved, QRect(110, 18, 24, 24)), 20) << "the gear is drawn";

    // The badge is tinted with the accent colour.
    const QColor badge = saved.pixelColor(mark->x() + 1, mark->y() + 1);
    EXPECT_GT(badge.blue(), badge.red() + 8);
    // The sidebar ground is darker than the window background.
    EXPECT_LT(qGray(saved.pixel(300, 5)), qGray(saved.pixel(200, 80)));
    // The bubble covers the label in its fill colour.
    const QColor inBubble =
        saved.pixelColor(static_cast<int>(bubble->left()) + 2, static_cast<int>(bubble->center().y()));
    EXPECT_EQ(inBubble, fill);
    // Near the right end the sample is again in the margin and one row below the top, clear of the
    // text.
    const QColor past = saved.pixelColor(static_cast<int>(bubble->right()) - 6, static_cast<int>(bubble->top()) + 1);
    EXPECT_EQ(past, fill) << "the bubble reaches past the label";

    // Both tips are taken back, as ending only the later one would not show that no label remains
    // current.
    fullTextOnHover(label, longTitle, false);
    fullTextOnHover(fits, QStringLiteral("短い"), false);
    EXPECT_EQ(layer->currentLabel(), nullptr);
}

TEST_F(Kit, TipsOutsideALayerShowNothing)
{
    QWidget root;
    auto* label = new QWidget(&root);
    // No ancestor of this label is a HoverTipLayer or holds one; the call has to return quietly
    // without a place to show the tip.
    fullTextOnHover(label, QStringLiteral("text"), true);
    EXPECT_EQ(HoverTipLayer::layerFor(label), nullptr);
}

// A colour a widget took from the table at its making must follow a switch of the table, and a widget gone must
// not be reached by a later switch.
TEST_F(Kit, TintedRolesFollowTheSchemeSwitch)
{
    auto label = std::make_unique<QLabel>();
    // The role is given as a pointer to a Theme member, not as a colour, which lets it be looked
    // up again in whichever table is in force.
    ThemeSignal::tint(label.get(), QPalette::WindowText, &Theme::secondary);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Theme::light().secondary);
    Theme::setScheme(Theme::Scheme::Dark);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Theme::dark().secondary);
    // The label is destroyed before the next switch on purpose: that switch has no assertion, and
    // a stale pointer would show as a crash.
    label.reset();
    Theme::setScheme(Theme::Scheme::Light);
}
