// The document window's in-place editor Memo1 and the Edit menu items it takes over.
#include "ChildDForm.h"

#include "CodePage.h"
#include "CommandErrors.h"
#include "InPlaceEditor.h"
#include "Main.h"

#include <QAction>

namespace {

void EnableItems(std::initializer_list<const char*> names) {
  if (!MainForm) return;
  for (const char* name : names)
    if (QAction* item = MainForm->Action(name)) item->setEnabled(true);
}

Qt::Alignment AlignmentOf(uint8_t align) {
  switch (align) {
    case 1: return Qt::AlignLeft;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
  }
}

}  // namespace

void TChildD::CreateMemo() {
  Memo1 = new TMemoEdit(this);
  SetMemoAlignment(0);
  Memo1->OnEnter = Guarded([this] { Memo1Enter(); });
  Memo1->OnExit = Guarded([this] {
    if (!FMemoHiding) FLogic.Memo1Exit();
  });
  Memo1->OnEscape = Guarded([this] { FLogic.Memo1Exit(); });
}

void TChildD::ShowMemo(const TRect& r, const std::string& text, uint8_t align, const std::string& fontName,
                       int fontSize) {
  QPalette palette = Memo1->palette();
  const QColor color(QRgb(FLogic.Color));
  palette.setColor(QPalette::Base, color);
  palette.setColor(QPalette::Window, color);
  Memo1->setPalette(palette);
  Memo1->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  // Alignment and font come before the text, so that a long text is laid out once.
  SetMemoAlignment(align);
  QFont font(QString::fromStdString(fontName));
  font.setPointSize(fontSize);
  Memo1->setFont(font);
  Memo1->clear();
  Memo1->SetText(QString::fromStdString(Cp1251ToUtf8(text)).replace("\r\n", "\n"));
  Memo1->show();
  EnableItems({"CutItem", "CopyItem", "PasteItem", "DeleteItem"});
}

void TChildD::HideMemoControl() {
  // Hiding moves the focus away, which must not end the edit a second time.
  FMemoHiding = true;
  Memo1->hide();
  FMemoHiding = false;
  if (FMenuRemoved) setContextMenuPolicy(FMenuPolicy);
  FMenuRemoved = false;
  EnableItems({"DeleteItem"});
}

std::string TChildD::MemoText() const {
  return Utf8ToCp1251(Memo1->toPlainText().replace("\n", "\r\n").toStdString());
}

void TChildD::SetMemoAlignment(uint8_t align) {
  if (align > 2) return;
  QTextOption option = Memo1->document()->defaultTextOption();
  option.setAlignment(AlignmentOf(align));
  Memo1->document()->setDefaultTextOption(option);
}

void TChildD::FocusMemo() { Memo1->setFocus(Qt::OtherFocusReason); }

void TChildD::Memo1Enter() {
  // While text is typed neither the context menu nor its shortcuts act on the diagram.
  if (FMenuRemoved) return;
  FMenuPolicy = contextMenuPolicy();
  FMenuRemoved = true;
  setContextMenuPolicy(Qt::NoContextMenu);
}
