/*
 * Checks the text table that lists the classes of a registry. One test registers a handful of
 * small classes and compares the complete output, while the other loads the whole frame package
 * and looks for one line for each registered class. Both split the printed text into lines first,
 * and an empty registry has a text of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "frame/registration/ClassListing.h"
#include "frame/registration/TModulePackage.h"
#include "frame/registration/PackageUnits.h"
#include "platform/core/Texts.h"
#include "platform/ui/TDataModule.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TRegisteredClass.h"

namespace pm {
namespace {

// Registered with an empty caption, so its line has to end right after the name, without trailing
// blanks.
class TdmZeta : public TDataModule {
public:
    using TDataModule::TDataModule;
};

// Screens of every kind the listing groups: only their names and captions matter.
class TfrRelatorioResumo : public TForm { public: using TForm::TForm; };
class TfrLancamentoTrabalhoVerdeAmarelo : public TForm { public: using TForm::TForm; };
class TfrCadA : public TForm { public: using TForm::TForm; };
class TAutoThreadGPS : public TForm { public: using TForm::TForm; };

// The newline that closes the text adds no empty entry, so the last element is the line with the
// totals.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ClassListing, GroupsByKindInColumnsAndShowsCaptionsAsTheScreensDo) {
    TClassRegistry classes;
    // Registered in another order than expected in the output, where screens come first, then
    // reports, tasks and data modules. TfrCadA also moves ahead of
    // TfrLancamentoTrabalhoVerdeAmarelo, which was registered before it.
    for (const TPackageUnit& unit : {
             ClassUnit<TdmZeta>("udmZeta", TClassKind::DataModule, ""),
             ClassUnit<TfrRelatorioResumo>("uRelatorioResumo", TClassKind::Report, "Resumo da folha"),
             ClassUnit<TfrLancamentoTrabalhoVerdeAmarelo>("uLancamentoTrabalhoVerdeAmarelo", TClassKind::Screen,
                                                          "Cadastro de contrato de trabalho ^Verde e ^Amarelo"),
             ClassUnit<TfrCadA>("uCadA", TClassKind::Screen, "Tabelas do #SISTEMA#"),
             ClassUnit<TAutoThreadGPS>("uAutoThreadGPS", TClassKind::Task, "GPS"),
         }) {
        classes.RegisterUnit(unit);
    }
    std::ostringstream out;
    // The system name given here replaces #SISTEMA#, turning "Tabelas do #SISTEMA#" into "Tabelas
    // do Folha". The ^ marks are dropped from captions.
    PrintRegisteredClasses(classes, out, "Folha");
    // The class column follows the longest name: 33 characters plus two blanks put "Sem tela" 35
    // places after "Classe". The report and the task are marked "sim", which gives the 2 in the
    // last line.
    EXPECT_THAT(Lines(out.str()),
                ::testing::ElementsAre("Tipo             Classe                             Sem tela  Título",
                                       "tela             TfrCadA                                      Tabelas do Folha",
                                       "tela             TfrLancamentoTrabalhoVerdeAmarelo            Cadastro de contrato de trabalho Verde e Amarelo",
                                       "relatório        TfrRelatorioResumo                 sim       Resumo da folha",
                                       "tarefa           TAutoThreadGPS                     sim       GPS",
                                       "módulo de dados  TdmZeta",
                                       "5 classes registradas; 2 rodam sem tela, por seus valores nomeados (paymodule run CLASSE --help)"));

    // Without classes there is neither a title line nor a total, just this one sentence.
    TClassRegistry none;
    std::ostringstream empty;
    PrintRegisteredClasses(none, empty);
    EXPECT_EQ(empty.str(), "Nenhuma classe registrada\n");
}

TEST(ClassListing, ListsEveryClassThePackageRegisters) {
    TClassRegistry classes;
    TModulePackage package(FrameUnits());
    package.Initialize(classes);
    std::ostringstream out;
    PrintRegisteredClasses(classes, out);
    const std::vector<std::string> lines = Lines(out.str());
    // The two extra lines are the column titles and the totals.
    ASSERT_EQ(lines.size(), classes.Count() + 2);
    EXPECT_TRUE(lines.back().starts_with(std::to_string(classes.Count()) + " classes registradas; ")) << lines.back();
    for (const TRegisteredClass* entry : classes.Classes()) {
        SCOPED_TRACE(entry->name);
        const std::string kind(KindText(entry->kind));
        // No system name was passed to the listing, so its captions have to match those rendered
        // with "PayModule".
        const std::string caption = RenderMessage(entry->caption, "PayModule");
        // Takes the line apart from the left: the kind followed by at least two blanks, the
        // padding, the class name, and then the caption at the very end. rfind with position 0
        // tests for a prefix. An entry without a caption allows nothing after its name.
        const auto isItsLine = [&](const std::string& line) {
            if (line.rfind(kind + "  ", 0) != 0) return false;
            std::string rest = line.substr(kind.size());
            rest.erase(0, rest.find_first_not_of(' '));
            if (rest.rfind(entry->name, 0) != 0) return false;
            rest.erase(0, entry->name.size());
            return caption.empty() ? rest.empty() : rest.ends_with("  " + caption);
        };
        // Exactly one, so a class that is left out and a class printed twice both fail.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isItsLine), 1);
    }
    EXPECT_TRUE(classes.IsRegistered("TdmFolhaEmpresaConsulta"));
    EXPECT_TRUE(classes.IsRegistered("TfrConsultaMensagens"));
    package.Finalize(classes);
}

}  // namespace
}  // namespace pm
