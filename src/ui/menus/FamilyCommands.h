#pragma once

#include <QDate>

#include <functional>

class QMenu;
class TfrmData;

// Adds to a menu the commands that look at the household's nutrients: the family's week at a glance and
// where a person's nutrient comes from, for the date and person that the functions give when a command is
// chosen (the person's key; 0 for none). Their captions follow the language each time the menu opens.
void AddFamilyCommands(QMenu* menu, TfrmData& data, std::function<QDate()> date, std::function<int()> person);
