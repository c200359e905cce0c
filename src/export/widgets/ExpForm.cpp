/*
 * Builds the modal window around a read-only code view and ties it to the export. ExportDiagram
 * fills the form's stream and calls exec, which shows the dialog through setVisible; that runs
 * FormShow, whose output lines are those of the view. Export errors come back through
 * ShowExportError as message boxes.
 */
#include "ExpForm.h"

#include "CodePage.h"
#include "CommandErrors.h"
#include "CustomEditWidget.h"
#include "ScreenFaces.h"
#include "Vorm.h"

#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid.
const std::vector<std::string>& ExpForm::BoldWords() {
  static const std::vector<std::string> words = {
      "abstract", "and", "array", "as", "asm", "assembler", "automated", "begin", "case", "cdecl", "class", "const",
      "constructor", "default", "destructor", "dispid", "dispinterface", "div", "do", "downto", "dynamic", "else",
      "end", "except", "export", "exports", "far", "file", "finalization", "finally", "for", "forward", "function",
      "goto", "if", "implementation", "in", "index", "inherited", "initialization", "inline", "interface", "is",
      "label", "library", "message", "mod", "name", "near", "nil", "nodefault", "not", "object", "of", "or", "out",
      "override", "packed", "private", "procedure", "program", "property", "protected", "public", "published",
      "raise", "read", "readonly", "record", "register", "repeat", "resident", "resourcestring", "set", "shl", "shr",
      "stdcall", "stored", "string", "stringresource", "then", "threadvar", "to", "try", "type", "unit", "until",
      "uses", "var", "virtual", "while", "with", "write", "writeonly", "xor"};
  return words;
}

// Form is bound to the view's Lines, so Memo1 must be initialised before it. Members are
// initialised in their order of declaration, which makes Memo1's place above Form in the class
// essential.
ExpForm::ExpForm(TUserBlockList& userBlocks, QWidget* parent)
    : QDialog(parent), Memo1(new CustomEditWidget(this)), Form(userBlocks, Memo1->Edit().Lines, *this) {
  setObjectName("ExpForm");
  setWindowTitle("Pascal procedure (function) of block-diagram file");
  setGeometry(200, 108, 405, 375);
  UseScreenFaces();
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  setFont(font);

  // The dialog is the parent of the menu and the view and deletes both, so the pointer the view
  // keeps to the menu needs no cleanup.
  PopupMenu1 = new QMenu(this);
  Cut1 = PopupMenu1->addAction("Cut", Guarded([this] { Memo1->Edit().CutToClipboard(); }));
  Copy1 = PopupMenu1->addAction("Copy", Guarded([this] { Memo1->Edit().CopyToClipboard(); }));
  Paste1 = PopupMenu1->addAction("Paste", Guarded([this] { Memo1->Edit().PasteFromClipboard(); }));
  Delete1 = PopupMenu1->addAction("Delete", Guarded([this] { Memo1->Edit().DeleteSelection(); }));
  N1 = PopupMenu1->addSeparator();
  SelectAll1 = PopupMenu1->addAction("Select All", Guarded([this] { Memo1->Edit().SelectAll(); }));
  // Named like the form's components, so the interface texts can be looked up by name.
  Memo1->setObjectName("Memo1");
  PopupMenu1->setObjectName("PopupMenu1");
  Cut1->setObjectName("Cut1");
  Copy1->setObjectName("Copy1");
  Paste1->setObjectName("Paste1");
  Delete1->setObjectName("Delete1");
  N1->setObjectName("N1");
  SelectAll1->setObjectName("SelectAll1");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  Memo1->SetPopupMenu(PopupMenu1);
  TmCustomEdit& edit = Memo1->Edit();
  FontSpec code;
  code.Name = "Courier New";
  code.Size = 10;
  code.Color = clWindowText;
  edit.LoadFont(code);
  edit.GutterColor = clBtnFace;
  edit.SetGutterWidth(0);
  edit.SetLeftChar(1);
  edit.SetTopLine(1);
  // Starts the view with one empty line rather than none.
  edit.Lines.Assign({""});
  edit.ReadOnly = true;
  edit.RightEdge = 80;
  edit.SetWords(BoldWords());
}

ExpForm::~ExpForm() = default;

void ExpForm::ExportDiagram(const TVorm& diagram) {
  // Clearing first keeps an earlier diagram's bytes out of this export. The stream must be
  // complete before exec, because showing the window is what runs the export.
  Form.FDiagramStream.Clear();
  diagram.SaveToStream(Form.FDiagramStream);
  exec();
}

void ExpForm::setVisible(bool visible) {
  // The isVisible test keeps a repeated setVisible(true) on an open window from exporting again;
  // hiding skips the export as well.
  if (visible && !isVisible()) RunGuarded([this] { Form.FormShow(); });
  QDialog::setVisible(visible);
}

void ExpForm::ShowExportError(const std::string& message) {
  // The box is modal, so the export waits here until the user closes it. The message arrives in
  // CP1251 and is converted for Qt.
  QMessageBox::warning(this, ExportErrorCaption, QString::fromStdString(Cp1251ToUtf8(message)));
}
