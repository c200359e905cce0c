// The in-place editor breaks its lines where a default multi-line edit of the same size, font and
// alignment breaks them, whatever wrap mode it picks for speed.
#include "InPlaceEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lays the same texts out in a TMemoEdit and in a plain QTextEdit and compares where the lines
// break. Prepare gives both edits the same size, font and alignment, and Lines turns a layout into
// a list with one entry for each line on the screen. The texts are first set whole and then
// changed through a cursor, so the breaks are compared after both kinds of change.
struct Line {
  int Start;
  int Length;
  qreal X;
  bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(QTextEdit& edit) {
  QTextDocument* document = edit.document();
  // The size itself is not used; asking for it makes Qt finish the layout, without which later
  // blocks of a long text could still lack their lines.
  document->documentLayout()->documentSize();
  std::vector<Line> lines;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      // textStart counts from the start of the block, so the block's position is added to get one
      // in the whole document.
      lines.push_back({block.position() + line.textStart(), line.textLength(), line.x()});
    }
  }
  return lines;
}

void Prepare(QTextEdit& edit, Qt::Alignment alignment) {
  edit.setFrameShape(QFrame::NoFrame);
  // A scroll bar that appeared in one edit only would narrow its text and shift the breaks.
  edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The option starts as the edit's own, so just the alignment changes and its wrap mode stays.
  QTextOption option = edit.document()->defaultTextOption();
  option.setAlignment(alignment);
  edit.document()->setDefaultTextOption(option);
  QFont font("DejaVu Sans");
  font.setPointSize(8);
  edit.setFont(font);
  edit.setGeometry(0, 0, 90, 40);
  edit.show();
}

QString Repeated(const QString& piece, int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace

TEST(InPlaceEditor, BreaksLinesAsADefaultEditDoes) {
  const QString word = Repeated("abcdefghij", 40);
  const QString nbsp(QChar(0x00A0));
  // Many of these have no ordinary place to break within 90 pixels: the 400-letter word, the
  // no-break spaces, the letters with combining accents.
  const QStringList texts = {
      "",
      "short",
      word,
      word + " ",
      " " + word,
      word + "\n" + word,
      word + " tail",
      "head " + word,
      word + "-" + word,
      Repeated("ab" + nbsp, 100),
      Repeated(QString("e") + QChar(0x0301), 200),
      Repeated(QString::fromUtf8("щёЖ…№«»()„“€"), 60),
      Repeated("\t", 60) + word,
      Repeated("word ", 80),
      word + "\nshort words on the next line",
  };
  QWidget top;
  top.resize(300, 200);
  top.show();
  for (Qt::Alignment alignment : {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight}) {
    TMemoEdit memo(&top);
    QTextEdit reference(&top);
    Prepare(memo, alignment);
    Prepare(reference, alignment);
    for (const QString& text : texts) {
      memo.SetText(text);
      reference.setPlainText(text);
      QApplication::processEvents();
      EXPECT_EQ(Lines(memo), Lines(reference)) << text.left(20).toStdString() << " align " << alignment;
    }
    // Typing into a text keeps the breaks too: a space into one long word, then taken out again.
    memo.setPlainText(word);
    reference.setPlainText(word);
    for (QTextEdit* edit : {static_cast<QTextEdit*>(&memo), &reference}) {
      QTextCursor cursor(edit->document());
      // The space splits the word into 150 and 250 letters; once it is removed the breaks must be
      // those of one word again.
      cursor.setPosition(150);
      cursor.insertText(" ");
    }
    QApplication::processEvents();
    EXPECT_EQ(Lines(memo), Lines(reference));
    for (QTextEdit* edit : {static_cast<QTextEdit*>(&memo), &reference}) {
      QTextCursor cursor(edit->document());
      cursor.setPosition(150);
      cursor.deleteChar();
    }
    QApplication::processEvents();
    EXPECT_EQ(Lines(memo), Lines(reference));
    EXPECT_EQ(memo.toPlainText(), word);
  }
}
