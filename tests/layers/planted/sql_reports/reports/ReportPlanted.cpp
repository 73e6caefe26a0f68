// Holds an SQL update without a WHERE, so it zeroes every row.
const QString planted = QStringLiteral("Update tblMenuReport Set MenuReport_Qty = 0");
