// A link label: blue with a hand pointer while the pointer is over it, black otherwise.
#pragma once
#include <QLabel>

class TMyLabel : public QLabel {
  Q_OBJECT
public:
  explicit TMyLabel(const QString& text, QWidget* parent = nullptr);

signals:
  void Clicked();

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void SetColour(const QColor& colour);
};
