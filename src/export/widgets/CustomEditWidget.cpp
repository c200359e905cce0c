/*
 * Bridges Qt and the edit core in both directions: Qt's events become calls on Core, and Core
 * answers through the host methods at the end. Drawing is deferred: caret moves and Invalidate
 * only request an update, and paintEvent later has Core draw the whole view into a pixmap and lays
 * the caret over it. Scroll bars run both ways too, so SettingBars and a signal blocker keep
 * Core's own settings from coming back as user scrolling. Event handlers enter Core through
 * RunGuarded, and the scroll bar slots through Guarded.
 */
#include "CustomEditWidget.h"

#include "CodePage.h"
#include "CommandErrors.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <cmath>

namespace {

// Core holds text as CP1251 bytes and Qt as Unicode, so every string crossing between them is
// converted by way of UTF-8.
QString ToQString(const std::string& cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }
std::string FromQString(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

// The named colours are looked up in the palette at each call, so they follow the desktop theme.
// Any other value has red in its lowest byte: 0x0000FF is red and 0xFF0000 is blue.
QColor ToQColor(TColor color, const QPalette& palette) {
  switch (color) {
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::Text);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    case clBtnFace: return palette.color(QPalette::Button);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    default: return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  }
}

// Holds references to the painter and palette, so it must not outlive either. Both fonts are
// prepared once per paint rather than for each run of text.
class QtEditPainter : public EditPainter {
public:
  QtEditPainter(QPainter& painter, const FontSpec& font, const QPalette& palette)
      : Painter(painter), Palette(palette), Normal(CustomEditWidget::ToQFont(font)), Bold(Normal) {
    Bold.setBold(true);
  }
  void FillRect(const TRect& r, TColor color) override {
    // Right and Bottom are exclusive: Left 2 and Right 10 fill eight columns, 2 to 9.
    Painter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(color, Palette));
  }
  void VerticalLine(int x, int top, int bottom, TColor color, int width) override {
    // The line is centred on x with the odd pixel to the right: at x = 80, width 1 fills column
    // 80, width 2 fills 79 and 80, and width 3 fills 79 to 81.
    Painter.fillRect(QRect(x - width / 2, top, width, bottom - top), ToQColor(color, Palette));
  }
  // Returns the x just after the text, where a following run can start. The background is filled
  // over exactly that advance before the text is drawn.
  int TextOut(int x, int y, const std::string& text, bool bold, TColor ink, TColor background) override {
    const QString s = ToQString(text);
    const QFont& font = bold ? Bold : Normal;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(s);
    Painter.fillRect(QRect(x, y, width, metrics.height()), ToQColor(background, Palette));
    Painter.setFont(font);
    Painter.setPen(ToQColor(ink, Palette));
    // y is the top of the line but drawText expects the baseline, hence the ascent.
    Painter.drawText(x, y + metrics.ascent(), s);
    return x + width;
  }

private:
  QPainter& Painter;
  const QPalette& Palette;
  QFont Normal;
  QFont Bold;
};

// Returns 0 for a key without a counterpart, and keyPressEvent then skips KeyDown. Letters are
// such keys: they reach Core only as characters.
int VirtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace: return vkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Insert: return vkInsert;
    case Qt::Key_Delete: return vkDelete;
    default: return 0;
  }
}

// In a release event Qt has already removed the released button from the set, so the button flags
// tell what is still held.
ShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  ShiftState s;
  s.Shift = modifiers & Qt::ShiftModifier;
  s.Ctrl = modifiers & Qt::ControlModifier;
  s.Alt = modifiers & Qt::AltModifier;
  s.LeftButton = buttons & Qt::LeftButton;
  s.RightButton = buttons & Qt::RightButton;
  s.MiddleButton = buttons & Qt::MiddleButton;
  return s;
}

}  // namespace

CustomEditWidget::CustomEditWidget(QWidget* parent) : QAbstractScrollArea(parent), Core(*this) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  // Qt no longer erases the viewport before painting, so paintEvent has to cover every pixel; the
  // full-size pixmap does that.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, Guarded([this](int a) { ScrollAction(true, a); }));
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          Guarded([this](int a) { ScrollAction(false, a); }));
  // The fields declared after Core are not yet initialised while Core is constructed. Here they
  // are, so Core can call back for carets and scroll bars.
  Core.HandleCreated();
  resize(200, 150);
  // Qt holds back the resize event of a widget that is not yet shown, so Core is given its first
  // size directly.
  UpdateBounds();
}

// Size 10 gives 13.33, rounded to 13 pixels; zero or a negative size gives 1, since Qt rejects
// pixel sizes of zero or less. A pixel size keeps the result independent of the screen's DPI
// setting.
QFont CustomEditWidget::ToQFont(const FontSpec& spec) {
  QFont font(QString::fromStdString(spec.Name));
  // Points at 96 dots per inch.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.Size * 96.0 / 72.0))));
  font.setBold(spec.Bold);
  font.setItalic(spec.Italic);
  font.setUnderline(spec.Underline);
  font.setStrikeOut(spec.StrikeOut);
  if (spec.FixedPitch) font.setFixedPitch(true);
  return font;
}

// Measures the same QFont that QtEditPainter draws with, so Core's layout matches the output. Qt
// may report a negative leading, which is raised to 0.
FontMetrics CustomEditWidget::MeasureFont(const FontSpec& spec) {
  const QFontMetrics m(ToQFont(spec));
  FontMetrics result;
  result.AveCharWidth = m.averageCharWidth();
  result.MaxCharWidth = m.maxWidth();
  result.Height = m.height();
  result.ExternalLeading = std::max(0, m.leading());
  return result;
}

void CustomEditWidget::UpdateBounds() {
  // The outer size includes the frame and the scroll bars; the viewport is the area left for text.
  Core.SetBounds(width(), height(), viewport()->width(), viewport()->height());
}

// A scroll area receives its viewport's resizes here, so showing or hiding a scroll bar also
// refreshes Core's bounds.
void CustomEditWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  RunGuarded([this] { UpdateBounds(); });
}

void CustomEditWidget::paintEvent(QPaintEvent*) {
  // The whole view is drawn off screen and copied at once, so nothing flickers.
  QPixmap buffer(viewport()->size());
  {
    // The inner block ends this painter before the pixmap is copied to the screen.
    QPainter p(&buffer);
    QtEditPainter painter(p, Core.Font, palette());
    RunGuarded([&] { Core.PaintBuffered(painter); });
  }
  QPainter screen(viewport());
  screen.drawPixmap(0, 0, buffer);
  if (HasCaret && CaretVisible)
    screen.fillRect(QRect(CaretPos, CaretSize), ToQColor(Core.Font.Color, palette()));
}

void CustomEditWidget::keyPressEvent(QKeyEvent* event) {
  // The view has no use for Esc: it goes on to the window, which closes.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  // KeyDown comes before KeyPress, the order of the system's key and character messages. Enter
  // gives KeyDown(vkReturn) and then KeyPress with CR; a plain letter gives KeyPress alone.
  RunGuarded([&] {
    const ShiftState shift = ShiftOf(event->modifiers(), QApplication::mouseButtons());
    int key = VirtualKeyOf(event->key());
    if (key != 0) Core.KeyDown(key, shift);
    // The desktop gives Delete the text DEL; the key alone is its meaning, so no character follows.
    if (event->key() != Qt::Key_Delete)
      for (char c : FromQString(event->text())) Core.KeyPress(c);
  });
  // Accepted even if Core made no use of the key, so that Enter, for one, does not go on to the
  // dialog around the view.
  event->accept();
}

void CustomEditWidget::mousePressEvent(QMouseEvent* event) {
  const MouseButton button = event->button() == Qt::LeftButton    ? MouseButton::Left
                             : event->button() == Qt::RightButton ? MouseButton::Right
                                                                  : MouseButton::Middle;
  const QPoint p = event->position().toPoint();
  RunGuarded([&] { Core.MouseDown(button, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y()); });
}

void CustomEditWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  RunGuarded([&] { Core.MouseMove(ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y()); });
}

void CustomEditWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  RunGuarded([&] { Core.MouseUp(MouseButton::Left, ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y()); });
}

void CustomEditWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (PopupMenu) PopupMenu->exec(event->globalPos());
}

void CustomEditWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RunGuarded([this] { Core.FocusIn(); });
}

void CustomEditWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  RunGuarded([this] { Core.FocusOut(); });
}

// Actions not listed in the switch are passed on as EndScroll.
void CustomEditWidget::ScrollAction(bool vertical, int action) {
  if (SettingBars) return;
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  ScrollCode code = ScrollCode::EndScroll;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineBack; break;
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineForward; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageBack; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageForward; break;
    case QAbstractSlider::SliderToMinimum: code = ScrollCode::First; break;
    case QAbstractSlider::SliderToMaximum: code = ScrollCode::Last; break;
    case QAbstractSlider::SliderMove: code = ScrollCode::ThumbTrack; break;
    default: break;
  }
  // Qt emits actionTriggered when sliderPosition has moved but the value has not, so the wanted
  // position is read from the slider. After the slot Qt makes the slider position the value; a
  // position Core sets meanwhile through SetScrollBar therefore stands.
  if (vertical)
    Core.VScroll(code, bar->sliderPosition());
  else
    Core.HScroll(code, bar->sliderPosition());
}

// A new caret is hidden until ShowCaret is called.
void CustomEditWidget::CreateCaret(int w, int h) {
  HasCaret = true;
  CaretVisible = false;
  CaretSize = QSize(w, std::max(h, 1));
}

void CustomEditWidget::DestroyCaret() {
  HasCaret = CaretVisible = false;
  viewport()->update();
}

// Updating the whole viewport also wipes the caret from its old place, because the text beneath it
// is drawn again.
void CustomEditWidget::SetCaretPos(int x, int y) {
  CaretPos = QPoint(x, y);
  viewport()->update();
}

bool CustomEditWidget::ShowCaret() {
  if (!HasCaret) return false;
  CaretVisible = true;
  viewport()->update();
  return true;
}

// Visibility is a flag, not a count: a single ShowCaret undoes any number of HideCaret calls.
bool CustomEditWidget::HideCaret() {
  if (!HasCaret) return false;
  CaretVisible = false;
  viewport()->update();
  return true;
}

// With min 1, max 100 and page 20 the range becomes 1 to 81, and position 81 shows 81 to 100. With
// page 100 it shrinks to 1 to 1 and the bar is disabled, as everything fits.
void CustomEditWidget::SetScrollBar(bool vertical, int min, int max, int page, int position, bool visible) {
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  SettingBars = true;
  // setSliderPosition can emit actionTriggered just as a user's drag does; blocked until the
  // method returns.
  const QSignalBlocker block(bar);
  // The thumb's last position leaves a page in view, as the system's scroll bars do.
  bar->setRange(min, std::max(min, max - std::max(page, 1) + 1));
  bar->setPageStep(std::max(page, 1));
  bar->setValue(position);
  bar->setSliderPosition(position);
  bar->setEnabled(max - min + 1 > page);
  // Set only on a difference, because a new policy lays the view out again and may call
  // resizeEvent, and so Core.SetBounds, before this method ends.
  const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (vertical && verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
  if (!vertical && horizontalScrollBarPolicy() != policy) setHorizontalScrollBarPolicy(policy);
  SettingBars = false;
}

// Does not draw at once: Qt merges pending updates into one later paintEvent, so a caller cannot
// count on the screen being current.
void CustomEditWidget::Repaint() { viewport()->update(); }

void CustomEditWidget::Invalidate() { viewport()->update(); }

bool CustomEditWidget::ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText();
}

// The desktop's clipboard separates lines by LF; the view's texts by CR LF.
std::string CustomEditWidget::ClipboardText() {
  QString text = QApplication::clipboard()->text();
  // Existing CR LF pairs are reduced first; otherwise the next step would turn them into CR CR LF.
  text.replace("\r\n", "\n");
  text.replace('\n', "\r\n");
  return FromQString(text);
}

void CustomEditWidget::SetClipboardText(const std::string& text) {
  QString s = ToQString(text);
  s.replace("\r\n", "\n");
  QApplication::clipboard()->setText(s);
}

void CustomEditWidget::TakeFocus() { setFocus(Qt::MouseFocusReason); }

// Only a flag for HasMouseCapture to report. Qt itself keeps sending mouse events to the widget
// where a button went down until it is released.
void CustomEditWidget::SetMouseCapture(bool on) { Capture = on; }

bool CustomEditWidget::HasMouseCapture() { return Capture; }

void CustomEditWidget::SetArrowCursor(bool arrow) { viewport()->setCursor(arrow ? Qt::ArrowCursor : Qt::IBeamCursor); }
