/*
 * Builds the list of colour choices from a static table of name and hex pairs, keeping the table's
 * order.
 */
#include "events/CalendarPalette.h"

#include "core/L.h"

QList<CalendarPalette::Choice> CalendarPalette::colors()
{
    static const char16_t* const table[][2] = {
        {u"トマト", u"#D50000"},
        {u"フラミンゴ", u"#E67C73"},
        {u"ミカン", u"#F4511E"},
        {u"バナナ", u"#F6BF26"},
        {u"セージ", u"#33B679"},
        {u"バジル", u"#0B8043"},
        {u"ピーコック", u"#039BE5"},
        {u"ブルーベリー", u"#3F51B5"},
        {u"ラベンダー", u"#7986CB"},
        {u"ブドウ", u"#8E24AA"},
        {u"グラファイト", u"#616161"},
        {u"ココア", u"#795548"},
        {u"チェリー", u"#AD1457"},
        {u"アボカド", u"#C0CA33"},
        {u"ユーカリ", u"#009688"},
        {u"コバルト", u"#4285F4"},
    };
    QList<Choice> out;
    out.reserve(std::size(table));
    // Only the name goes through L(), and does so on every call; the hex text is passed on
    // untouched because it is data.
    for (const auto& row : table)
        out.append({L(QString::fromUtf16(row[0])), QString::fromUtf16(row[1])});
    return out;
}
