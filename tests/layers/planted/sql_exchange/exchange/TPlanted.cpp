// Holds an SQL query that finds a product's key by name.
const QString planted = QStringLiteral("select Seq from tblProduct where Product_Name = ?");
