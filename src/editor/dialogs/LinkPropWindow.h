// The link-properties dialog as a Qt window over TLinkPropForm; the list's entries and its
// closed field show the style samples.
#pragma once
#include "DialogWindow.h"
#include "LinkPropForm.h"

#include <QComboBox>

class QPainter;

// A drop-down list of the link styles, each drawn as its sample.
class LinkStyleCombo : public QComboBox {
public:
  explicit LinkStyleCombo(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// Draws the sample of entry index into rect of painter on the background colour.
void PaintLinkSample(QPainter& painter, const QRect& rect, int index, bool selected, const QColor& background);

class LinkPropWindow : public EditingDialogWindow, public LinkPropFormView {
public:
  explicit LinkPropWindow(QWidget* parent = nullptr);
  TLinkPropForm& Logic() { return FLogic; }

  void SetItemIndex(int index) override;
  int ItemIndex() const override;

private:
  TLinkPropForm FLogic{*this};
  LinkStyleCombo* ComboBox1;
};
