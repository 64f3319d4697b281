#include "FontChooser.h"

#include "platform/Questions.h"
#include "platform/Rounding.h"

#include <QFontDialog>
#include <algorithm>

std::optional<QFont> ChooseFontWithDialog(const QFont& initial, QWidget* parent)
{
    QFontDialog dialog(initial, parent);
    if (pf::UserQuestions().RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

QFont FontRecToQFont(const FontRec& rec)
{
    QFont f;
    if (!rec.Name.isEmpty())
        f.setFamily(rec.Name);
    if (rec.Size > 0)
        f.setPointSize(rec.Size);
    f.setBold((rec.Style & FontRec::Bold) != 0);
    f.setItalic((rec.Style & FontRec::Italic) != 0);
    f.setUnderline((rec.Style & FontRec::Underline) != 0);
    f.setStrikeOut((rec.Style & FontRec::StrikeOut) != 0);
    return f;
}

FontRec FontRecFromQFont(const QFont& font)
{
    FontRec rec;
    rec.Name = font.family().left(FontRec::MaxNameLength);
    int size = font.pointSize();
    if (size <= 0)
        size = pf::RoundHalfEven(font.pointSizeF());
    rec.Size = static_cast<std::int16_t>(std::clamp(size, 0, 32767));
    rec.Style = 0;
    if (font.bold())
        rec.Style |= FontRec::Bold;
    if (font.italic())
        rec.Style |= FontRec::Italic;
    if (font.underline())
        rec.Style |= FontRec::Underline;
    if (font.strikeOut())
        rec.Style |= FontRec::StrikeOut;
    return rec;
}
