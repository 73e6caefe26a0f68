#pragma once

#include "ShoppingList.h"

#include <QString>
#include <QStringList>

// The request that produced the stored shopping list, as its heading row keeps it.
struct TStoredShoppingRequest {
    bool Found = false;       // false when no list has been prepared in the open file
    TShoppingRequest Request; // the count (whole), the unit and the start date (invalid when not stored)
    QString Heading;          // the heading of the list
    QStringList NotBought;    // the products the menus use that need no buying, in name order
};

// Reads the heading row of the stored list into `stored`. False, with the database's words in `error`, when
// the row could not be read; `stored` then says nothing was found.
[[nodiscard]] bool ReadLastShoppingRequest(TfrmData& data, TStoredShoppingRequest& stored,
                                           QString* error = nullptr);
