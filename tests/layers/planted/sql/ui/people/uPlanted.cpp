// Holds an SQL query as a string in ui code.
const char* planted = "SELECT Person_Name FROM tblPerson";
