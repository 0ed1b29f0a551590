#pragma once
// Length rules of text boxes: a typing limit counted in GBK bytes, and the refusal of a search
// text too long for the columns it searches.
#include <QValidator>

class QLineEdit;
class QWidget;

// A maximum length counted in GBK bytes, as the data file's texts are counted. It limits typing
// and pasting only: a text the program writes into the box is kept whole.
class GbkLengthValidator : public QValidator {
  public:
    GbkLengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
    State validate(QString& input, int& position) const override;

  private:
    int maxBytes_;
};

// The search text of a box fits when it is at most maxBytes GBK bytes once its control
// characters are dropped. Otherwise says so over the window, gives the box the focus with its
// text selected and returns false.
bool SearchTextFits(QLineEdit* box, int maxBytes, QWidget* window);
