/*
 * Draws the interpreter's sketch listing as a list view and provides the small dialog for moving
 * to a new line. Free functions hold the rules: row_colours picks each row's colours from the
 * core's break, include, match and current-line state, code_font and line_box fit a font to a row
 * height, and break_line_at turns a click position into a row. CodeListView owns its model and
 * delegate, and set_code_font passes the baseline and row height on to the delegate. The delegate
 * then paints each row from the core's ListBox1. The view scrolls by whole rows, so its scrollbar
 * value is the first visible row.
 */
#include "workbench/code_list.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "interpreter/interpreter.h"
#include "workbench/window_frame.h"

namespace quorvex {

QColor line_colour(LineColour colour) {
    switch (colour) {
    case LineColour::Comment:
        return {200, 200, 200};
    case LineColour::Decl:
        return {0, 160, 0};
    case LineColour::Const:
        return {128, 128, 0};
    case LineColour::Hash:
        return {160, 160, 160};
    case LineColour::Sub:
        return {0, 0, 255};
    case LineColour::Default:
        break;
    }
    return {0, 0, 0};
}

RowColours row_colours(const Interpreter& core, int32_t index, bool selected, const QPalette& palette) {
    const QColor list_text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // The first match wins, in this order: the break line (purple when it is also the current
    // line), include lines, the match range, then the current line. Only the remaining rows get
    // white with a syntax colour, and a BreakLine below 2 marks no row.
    if (core.BreakLine >= 2 && index == core.BreakLine)
        return {index == core.Line ? QColor(128, 0, 128) : QColor(255, 0, 0), list_text};
    if (core.pre.from_include(index)) return {palette.color(QPalette::Button), list_text};
    if (core.match_Start <= index && index <= core.match_end) return {QColor(220, 200, 40), list_text};
    if (index == core.Line) return {QColor(0, 0, 255), list_text};
    // A row gets a syntax colour only when it lies within f_color's bounds; any other row is drawn
    // in black.
    const bool coloured =
        core.SyntaxColouring1.Checked && index >= 0 && static_cast<size_t>(index) < core.f_color.size();
    return {Qt::white, coloured ? line_colour(core.f_color[static_cast<size_t>(index)]) : QColor(Qt::black)};
}

LineBox line_box(const QFont& font) {
    static const QString printable = [] {
        QString text;
        // Runs from 0x21 to 0x7E, every printable ASCII character except space, and the text is
        // built only once.
        for (char16_t c = 0x21; c < 0x7F; ++c) text += QChar(c);
        return text;
    }();
    const QFontMetrics metrics(font);
    // Some fonts draw a glyph beyond their own ascent or descent.
    const QRect ink = metrics.tightBoundingRect(printable);
    const int above = std::max(metrics.ascent(), -ink.top());
    const int below = std::max(metrics.descent(), ink.bottom() + 1);
    // The baseline sits `above` pixels below the row's top, which is where paint draws the text.
    return {above, above + below};
}

QFont code_font(const QString& name, int h) {
    QFont font(name); // no style hint: it would put a monospace font in place of "Arial"
    // A negative h is a pixel size, zero keeps the font's own size and a positive h is a cell
    // height; the clamp keeps h*h far from overflow.
    h = std::clamp(h, -400, 400);
    if (h < 0) font.setPixelSize(-h);
    if (h <= 0) return font;
    const auto fits = [&](int px) {
        font.setPixelSize(px);
        return line_box(font).height <= h;
    };
    // A cell height holds the ascent and the descent: start from the size it scales to.
    int px = h;
    if (!fits(px)) {
        // The scaled guess is then adjusted: for h=20 and a box of 24 at px 20 the guess is
        // 400/24=16, then px steps down until it fits and up while px+1 still fits, staying
        // between 1 and h.
        px = std::max(1, h * h / line_box(font).height);
        while (px > 1 && !fits(px)) --px;
        while (px < h && fits(px + 1)) ++px;
    }
    // fits() leaves the font at the last size it tried, which may be px+1, so the found size is
    // set again.
    font.setPixelSize(px);
    return font;
}

int code_row_height(const QFont& font, int h, int current) {
    // A positive height gets 2 pixels of spacing, otherwise the current height stays; the row is
    // never shorter than the font's line box.
    return std::max(h > 0 ? h + 2 : current, line_box(font).height);
}

int32_t break_line_at(int y, int item_height, int first_visible) {
    // For example, y=45 with rows of 15 and first visible row 10 gives row 13; the max guards
    // against a zero height.
    return y / std::max(item_height, 1) + first_visible;
}

// --- delegate ---

CodeListDelegate::CodeListDelegate(Interpreter& core, QObject* parent) : QStyledItemDelegate(parent), core_(core) {}

void CodeListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const RowColours colours = row_colours(core_, row, selected, option.palette);
    // The background is filled even for a row the listing does not have.
    painter->fillRect(option.rect, colours.background);
    if (!core_.ListBox1.has(row)) return;
    QString text = QString::fromStdString(core_.ListBox1.item(row));
    // Row numbers are zero-padded to four digits, so row 7 shows as "0007 ".
    if (core_.LineNumbers1.Checked) text = QString::asprintf("%.4d ", row) + text;
    painter->save();
    // The clip keeps glyphs that reach past the ascent or descent out of the neighbouring rows.
    painter->setClipRect(option.rect);
    painter->setPen(colours.text);
    painter->setFont(option.font);
    painter->drawText(QPoint(option.rect.left(), option.rect.top() + baseline), text);
    painter->restore();
}

QSize CodeListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), item_height};
}

// --- view ---

CodeListView::CodeListView(Interpreter& core, QWidget* parent)
    : QListView(parent), core_(core), model_(new CodeListModel(core, this)),
      delegate_(new CodeListDelegate(core, this)) {
    setObjectName(QStringLiteral("ListBox1"));
    setModel(model_);
    setItemDelegate(delegate_);
    setUniformItemSizes(true); // long sketches: one row height for all
    // Scrolling per item makes the scrollbar value a row index, which first_visible,
    // set_first_visible and break_line_at rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Help::context_of finds this value when F1 is pressed on the list or on any of its children.
    setProperty("helpContext", 28);
}

void CodeListView::set_item_height(int h) {
    delegate_->item_height = h;
    // The view caches the uniform row size: a new height needs a fresh layout.
    emit delegate_->sizeHintChanged(model_->index(0, 0));
    doItemsLayout();
}

void CodeListView::set_code_font(const QString& name, int h) {
    const QFont font = code_font(name, h);
    setFont(font);
    // The baseline is set before the height so that the relayout paints with it.
    delegate_->baseline = line_box(font).baseline;
    set_item_height(code_row_height(font, h, item_height()));
}

int CodeListView::first_visible() const { return verticalScrollBar()->value(); }

// Only whole rows count, so a partly shown last row is left out.
int CodeListView::visible_rows() const { return viewport()->height() / std::max(item_height(), 1); }

void CodeListView::set_first_visible(int row) { verticalScrollBar()->setValue(row); }

void CodeListView::mousePressEvent(QMouseEvent* event) {
    // The row is recorded for every button before the right-button return, so the pop-up knows
    // which row was clicked.
    core_.BreakLine1 = break_line_at(static_cast<int>(event->position().y()), item_height(), first_visible());
    if (event->button() == Qt::RightButton) return; // the pop-up opens; the selection stays
    QListView::mousePressEvent(event);
}

// --- ChangeLine ---

ChangeLineDialog::ChangeLineDialog(QWidget* main_window) : QDialog(main_window), main_(main_window) {
    setObjectName(QStringLiteral("ChangeLine"));
    setWindowTitle(QStringLiteral("ChangeLine"));
    setProperty("helpContext", 14);
    Label1 = new QLabel(QStringLiteral("Move to this new line"), this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    Label1->setFont(font);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // The dialog is kept between shows: a "Cancel" clicked last time must not take Enter next.
    Button2->setAutoDefault(false);
    // exec() returns 1 for OK and 2 for Cancel, and 0 when the dialog is closed with Esc.
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    setFixedSize(319, 106);
}

void ChangeLineDialog::showEvent(QShowEvent* event) {
    if (main_ != nullptr)
        place_by_frame(*this, [this](const QMargins& frame) {
            // The dialog is placed 20 pixels right of and 100 pixels below the main window's frame
            // corner, with the frame's margins added to its inner size.
            return QRect(frame_geometry(*main_).topLeft() + QPoint(20, 100), size().grownBy(frame));
        });
    QDialog::showEvent(event);
    // OK takes the focus again at each show, wherever the focus was left last time.
    Button1->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace quorvex
