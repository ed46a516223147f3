/*
 * Drives a document edit on a real form, once by typing and once by setting its text, to fix how
 * the two differ. Typed text is filtered and masked for the kind already chosen, while text set by
 * code chooses the kind from its length. A counter on OnMudaTipo records which of these paths
 * announces a new kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CpfCnpj.h"
#include "platform/staff/screens/TEdit_CpfCnpj.h"
#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/THostContext.h"
#include "support/FormDriver.h"
#include "support/ScriptedDialogs.h"

namespace pm {
namespace {

class CpfCnpjEditTest : public ::testing::Test {
protected:
    // The dialogs go into the host and the host onto the application before the form is created,
    // and the handler is in place before the form is shown.
    CpfCnpjEditTest() : app(CreateUnowned<TApplication>()) {
        host.SetDialogs(&dialogs);
        AttachHost(*app, host);
        form = Create<TfrSimples_VEK>(app.get());
        edit = form->Add<TEdit_CpfCnpj>("edDOC");
        edit->OnMudaTipo = [this](TObject*) { ++mudancas; };
        form->Show();
    }

    ScriptedDialogs dialogs;
    THostContext host;
    // Declared after dialogs and host, so it is destroyed before them, while both still exist.
    TOwnedPtr<TApplication> app;
    TfrSimples_VEK* form;
    TEdit_CpfCnpj* edit;
    int mudancas = 0;
};

TEST_F(CpfCnpjEditTest, TypingMasksAWholeNumberOfTheKindChosen) {
    struct Caso {
        TTipoDocumento tipo;
        std::string digitado;
        std::string mostrado;
    };
    // Twelve characters plus two computed check digits; substr(12) below takes just those two
    // digits.
    const std::string alfanumerico = MakeCnpj("12ABC34501DE");
    const std::vector<Caso> casos = {
        {TTipoDocumento::Cnpj, "11222333000181", "11.222.333/0001-81"},
        {TTipoDocumento::Cnpj, "11.222.333/0001-81", "11.222.333/0001-81"},
        {TTipoDocumento::Cnpj, "1122233300", "1122233300"},
        {TTipoDocumento::Cnpj, "12345678909", "12345678909"},  // on its way to 14 characters
        {TTipoDocumento::Cnpj, "12abc34501de" + alfanumerico.substr(12), MaskCnpj(alfanumerico)},  // letters in capitals
        {TTipoDocumento::Cpf, "12345678909", "123.456.789-09"},
        {TTipoDocumento::Cpf, "1a2b3", "123"},
        {TTipoDocumento::Cpf, "123456789091234", "123.456.789-09"},
    };
    FormDriver d(*form);
    for (const auto& caso : casos) {
        // Choosing the kind by SetTipo raises no event either, which is why the counter is still 0
        // after the loop.
        edit->SetTipo(caso.tipo);
        d.Type("edDOC", caso.digitado);
        EXPECT_EQ(edit->Text(), caso.mostrado) << caso.digitado;
        EXPECT_EQ(edit->Tipo(), caso.tipo) << "typing keeps the kind: " << caso.digitado;
    }
    EXPECT_EQ(mudancas, 0);
}

TEST_F(CpfCnpjEditTest, ANumberLoadedSetsTheKindByItsLengthAndAChangedKindMasksTheDigitsAgain) {
    edit->SetText("12345678909");
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cpf);
    EXPECT_EQ(edit->Text(), "123.456.789-09");
    EXPECT_EQ(mudancas, 1);
    EXPECT_TRUE(edit->Valido());
    // Fourteen characters decide the kind even though the number is invalid; the right ending
    // would be 81.
    edit->SetText("11222333000180");
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cnpj);
    EXPECT_EQ(edit->Text(), "11.222.333/0001-80");
    EXPECT_FALSE(edit->Valido()) << "a wrong check digit";
    EXPECT_EQ(mudancas, 2);

    edit->SetText("");
    EXPECT_TRUE(edit->Valido()) << "empty: the required check is the register's";
    // With its punctuation this text also has 14 characters, but the 11 digits are what count,
    // giving Cpf.
    edit->SetText("123.456.789-09");
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cpf);
    // The person chooses the other kind: the digits stay, in the mask they make there.
    edit->SetTipo(TTipoDocumento::Cnpj);
    // Eleven digits are an unfinished Cnpj, hence no mask and not valid.
    EXPECT_EQ(edit->Text(), "12345678909");
    EXPECT_FALSE(edit->Valido());
    edit->SetTipo(TTipoDocumento::Cpf);
    EXPECT_EQ(edit->Text(), "123.456.789-09");
    EXPECT_EQ(mudancas, 3) << "only the numbers loaded told of a new kind";
}

}  // namespace
}  // namespace pm
