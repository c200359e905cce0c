// The main window's side of the editing tools: Timer1, the long press on ToolButton15 and
// ToolButton16, the palette TMenuF and the object list's mouse move, over ToolState.
#pragma once
#include "ToolState.h"

#include <QIcon>
#include <QList>
#include <QObject>

#include <memory>

class QTimer;
class QToolButton;
class TMainForm;
class TMenuF;

class MainTools : public QObject, public ToolStateHost {
public:
  explicit MainTools(TMainForm& form);
  ~MainTools() override;

  ToolState& State() { return FState; }
  TMenuF& MenuF() { return *FMenuF; }
  QTimer& Timer1() { return *FTimer1; }

  void SetTimerEnabled(bool enabled) override;
  void ShowToolButtonDown(int tag) override;
  TPoint ToolButtonToScreen(int tag, TPoint local) const override;
  int SpecialDockTag() const override;
  void ShowPalette(bool linkStyles, const TRect& bounds) override;
  void ClosePalette() override;
  void EndToolButtonPress(int tag) override;
  void SetToolButtonPicture(int tag, int picture) override;
  void ShowHintLine() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // ToolButton15 or ToolButton16.
  QToolButton* Button(int tag) const;

  TMainForm& FForm;
  // Kept apart from the form: events reach the filter while the form is being freed.
  QObject* FListViewport;
  QToolButton* FLinkButton;
  QToolButton* FLinkPointButton;
  ToolState FState;
  QTimer* FTimer1;
  std::unique_ptr<TMenuF> FMenuF;
  QList<QIcon> FPictures;
};
