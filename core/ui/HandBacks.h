#pragma once
// What a window hands back to an opener of another subsystem, which it cannot name: the opener
// implements the receiving function, and the window calls it on its parent.
#include <QString>

// Reception opens the stock editor for the drug being entered; a saved row's stock and prices
// go back into that drug's boxes.
class EditedStockReceiver {
  public:
    virtual void TakeEditedStock(const QString& stock, const QString& reformPrice,
                                 const QString& prescriptionPrice) = 0;

  protected:
    ~EditedStockReceiver() = default;
};
