/*
 * Prints the class registry as an aligned text table with a closing count. A first pass over the
 * classes measures the columns, and a second prints them kind by kind while counting those that
 * run unattended.
 */
#include "frame/registration/ClassListing.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/core/Texts.h"

namespace pm {

namespace {

// The column of the classes that run unattended.
constexpr const char* kSemTela = "Sem tela";

// Sets the order of the groups in the listing. A kind left out of this array would get no rows,
// yet its classes would still be in the total.
constexpr TClassKind kKinds[] = {TClassKind::Screen, TClassKind::Consult, TClassKind::Process,
                                 TClassKind::Report, TClassKind::Task,    TClassKind::DataModule};

}  // namespace

std::string_view KindText(TClassKind kind) {
    switch (kind) {
        case TClassKind::Screen: return "tela";
        case TClassKind::Consult: return "consulta";
        case TClassKind::Process: return "processo";
        case TClassKind::Report: return "relatório";
        case TClassKind::Task: return "tarefa";
        case TClassKind::DataModule: return "módulo de dados";
    }
    // Reached only by a value outside the named kinds.
    return "?";
}

void PrintRegisteredClasses(const TClassRegistry& classes, std::ostream& out, std::string_view productName) {
    // Widths start at the headings and count characters, not bytes: "módulo de dados" is 15
    // characters but 16 bytes in UTF-8.
    size_t kindWidth = Utf8Length("Tipo");
    size_t nameWidth = Utf8Length("Classe");
    for (const TRegisteredClass* entry : classes.Classes()) {
        kindWidth = std::max(kindWidth, Utf8Length(KindText(entry->kind)));
        nameWidth = std::max(nameWidth, Utf8Length(entry->name));
    }
    const size_t markWidth = Utf8Length(kSemTela);
    const auto line = [&](std::string_view kind, std::string_view name, std::string_view mark, std::string_view caption) {
        std::string text = PadRight(kind, kindWidth) + "  " + PadRight(name, nameWidth) + "  " + PadRight(mark, markWidth) + "  " +
                           std::string(caption);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // Padding at the end is stripped first, so a row with no mark and no caption ends at its
        // class name.
        out << text << '\n';
    };
    if (classes.Count() == 0) {
        out << "Nenhuma classe registrada\n";
        return;
    }
    line("Tipo", "Classe", kSemTela, "Título");
    size_t automaticas = 0;
    for (TClassKind kind : kKinds) {
        for (const TRegisteredClass* entry : classes.Classes(kind)) {
            automaticas += entry->Automatica() ? 1 : 0;
            line(KindText(kind), entry->name, entry->Automatica() ? "sim" : "", RenderMessage(entry->caption, productName));
        }
    }
    // Zero takes the plural: one class that needs a screen prints "1 classe registrada; 0 rodam
    // sem tela".
    out << classes.Count() << (classes.Count() == 1 ? " classe registrada" : " classes registradas") << "; " << automaticas
        << (automaticas == 1 ? " roda" : " rodam")
        << " sem tela, por seus valores nomeados (paymodule run CLASSE --help)\n";
}

}  // namespace pm
