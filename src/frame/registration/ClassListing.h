#pragma once
#include <iosfwd>
#include <string_view>

#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TRegisteredClass.h"

namespace pm {

// The kind as a person reads it: "tela", "consulta", "processo", "relatório", "tarefa",
// "módulo de dados".
std::string_view KindText(TClassKind kind);

// One line per registered class, grouped by kind and by name within a kind: kind, class name
// "sim" under "Sem tela" for a class that runs unattended, and caption (as shown: carets dropped,
// "#SISTEMA#" as `productName`) in columns; then the number of classes and of those that run
// unattended.
void PrintRegisteredClasses(const TClassRegistry& classes, std::ostream& out,
                            std::string_view productName = "PayModule");

}  // namespace pm
