/*
 * Checks the edit for document numbers: how it masks, how it settles on a kind of document and
 * when it tells of a change. The kind may be set by code, by a loaded text or by F5, and typing
 * never changes it in these cases. The fixture counts the OnMudaTipo events, so each test can tell
 * the silent ways from those that notify. The last test turns to an edit that holds several
 * numbers at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CpfCnpj.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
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
    // The host is attached to the application before the form is created under it, and the event
    // is hooked up before the form is shown, so that no change of kind goes uncounted.
    CpfCnpjEditTest() : app(CreateUnowned<TApplication>()) {
        host.SetDialogs(&dialogs);
        AttachHost(*app, host);
        form = Create<TfrSimples_VEK>(app.get());
        edit = form->Add<TEdit_CpfCnpj>("edDOC");
        edit->OnMudaTipo = [this](TObject*) { ++mudancas; };
        form->Show();
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // application goes while the host and the dialogs it uses still exist. The form and the edit
    // are plain pointers that the fixture doesn't free.
    ScriptedDialogs dialogs;
    THostContext host;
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
    // MakeCnpj completes twelve characters with the two check digits; substr(12) below takes just
    // those two, to follow the part typed in small letters.
    const std::string alfanumerico = MakeCnpj("12ABC34501DE");
    // The mask appears once the number is whole: ten or eleven characters of a CNPJ stay bare. A
    // CPF drops letters, so "1a2b3" becomes "123", and cuts what comes after the eleventh digit.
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
        edit->SetTipo(caso.tipo);
        d.Type("edDOC", caso.digitado);
        EXPECT_EQ(edit->Text(), caso.mostrado) << caso.digitado;
        EXPECT_EQ(edit->Tipo(), caso.tipo) << "typing keeps the kind: " << caso.digitado;
    }
    // Neither SetTipo nor typing raises the event, although the kind changed from CNPJ to CPF
    // along the table.
    EXPECT_EQ(mudancas, 0);
}

TEST_F(CpfCnpjEditTest, ANumberLoadedSetsTheKindByItsLengthAndAChangedKindMasksTheDigitsAgain) {
    edit->SetText("12345678909");
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cpf);
    EXPECT_EQ(edit->Text(), "123.456.789-09");
    EXPECT_EQ(mudancas, 1);
    EXPECT_TRUE(edit->Valido());
    // Fourteen digits turn the edit to CNPJ and are masked even though the last digit is wrong:
    // the mask depends on the length, and Valido alone looks at the check digits.
    edit->SetText("11222333000180");
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cnpj);
    EXPECT_EQ(edit->Text(), "11.222.333/0001-80");
    EXPECT_FALSE(edit->Valido()) << "a wrong check digit";
    EXPECT_EQ(mudancas, 2);

    edit->SetText("");
    EXPECT_TRUE(edit->Valido()) << "empty: the required check is the register's";
    edit->SetText("123.456.789-09");
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cpf);
    // The person chooses the other kind: the digits stay, in the mask they make there.
    edit->SetTipo(TTipoDocumento::Cnpj);
    // Eleven digits are too few for a CNPJ, so they lose the mask and are not valid; going back to
    // CPF restores both.
    EXPECT_EQ(edit->Text(), "12345678909");
    EXPECT_FALSE(edit->Valido());
    edit->SetTipo(TTipoDocumento::Cpf);
    EXPECT_EQ(edit->Text(), "123.456.789-09");
    // The three loads that changed the kind were to CPF, to CNPJ and to CPF again. The empty text
    // and the two SetTipo calls added nothing.
    EXPECT_EQ(mudancas, 3) << "only the numbers loaded told of a new kind";
}

// F5 goes through the kinds the edit takes, in order, keeping the digits; a number loaded takes the
// kind its mask shows (CEI and CNO share one), else the first kind of its length.
TEST_F(CpfCnpjEditTest, F5GoesThroughThePayersDocumentsAndALoadedNumberFindsItsKind) {
    edit->SetTipos({TTipoDocumento::Cnpj, TTipoDocumento::Cpf, TTipoDocumento::Cno, TTipoDocumento::Caepf,
                    TTipoDocumento::Processo, TTipoDocumento::Ccp});
    FormDriver d(*form);
    struct Caso {
        TTipoDocumento tipo;
        const char* nome;
        std::string digitado;
        std::string mostrado;
    };
    // The edit starts at CNPJ, so the first F5 gives CPF and the sixth comes round to CNPJ again.
    // Each number is typed bare, and Digitos must give it back without the mask.
    const std::vector<Caso> casos = {
        {TTipoDocumento::Cpf, "CPF", "12345678909", "123.456.789-09"},
        {TTipoDocumento::Cno, "CNO", "123456789012", "12.345.67890/12"},
        {TTipoDocumento::Caepf, "CAEPF", "12345678901234", "123.456.789/012-34"},
        {TTipoDocumento::Processo, "Número do processo", "12345678920261234567", "1234567-89.2026.1.23.4567"},
        {TTipoDocumento::Ccp, "Número CCP", "123456789012345", "123456789012345"},
        {TTipoDocumento::Cnpj, "CNPJ", "11222333000181", "11.222.333/0001-81"},
    };
    for (const Caso& caso : casos) {
        d.Focus("edDOC").Key(VK_F5);
        EXPECT_EQ(edit->Tipo(), caso.tipo);
        EXPECT_STREQ(edit->NomeTipo(), caso.nome);
        d.Type("edDOC", caso.digitado);
        EXPECT_EQ(edit->Text(), caso.mostrado) << caso.nome;
        EXPECT_EQ(edit->Digitos(), caso.digitado);
        EXPECT_TRUE(edit->Valido()) << caso.nome;
    }
    EXPECT_EQ(mudancas, 6) << "each F5 tells of the new kind";

    // Loaded: by the mask's shape, then by the length.
    const std::vector<std::pair<std::string, TTipoDocumento>> carregados = {
        {"1234567-89.2026.1.23.4567", TTipoDocumento::Processo}, {"12345678920261234567", TTipoDocumento::Processo},
        {"123.456.789/012-34", TTipoDocumento::Caepf},           {"12.345.67890/12", TTipoDocumento::Cno},
        {"123456789012345", TTipoDocumento::Ccp},                 {"123.456.789-09", TTipoDocumento::Cpf}};
    for (const auto& [texto, tipo] : carregados) {
        edit->SetText(texto);
        EXPECT_EQ(edit->Tipo(), tipo) << texto;
    }
    edit->SetText("12345678901234");
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cnpj) << "14 digits: the first kind of that length";
    EXPECT_EQ(edit->Text(), "12.345.678/9012-34");
    EXPECT_FALSE(edit->Valido()) << "not a CNPJ's check digits";

    // An edit of one kind has no F5.
    edit->SetTipos({TTipoDocumento::Cpf});
    d.Focus("edDOC").Key(VK_F5);
    EXPECT_EQ(edit->Tipo(), TTipoDocumento::Cpf);
}

TEST_F(CpfCnpjEditTest, SeveralNumbersAreTypedSeparatedBySemicolons) {
    edit->SetTipos({TTipoDocumento::Cpf});
    // With this function set the edit takes more than one number. The list it supplies is empty
    // because the numbers are typed here.
    edit->SetMultiSelecao([] { return std::vector<std::pair<std::string, std::string>>{}; });
    FormDriver d(*form);
    d.Type("edDOC", "12345678909;98765432100");
    EXPECT_EQ(edit->Documentos(), (std::vector<std::string>{"123.456.789-09", "987.654.321-00"}));
    EXPECT_TRUE(edit->Valido());
    // The first number is still right and the second ends in 1 instead of 0; one wrong number
    // makes the whole edit invalid.
    d.Type("edDOC", "12345678909;98765432101");
    EXPECT_FALSE(edit->Valido()) << "every number is checked";
    // Ctrl+F11 empties the edit, all its numbers at once.
    d.Focus("edDOC").Key(VK_F11, ssCtrl);
    EXPECT_EQ(edit->Text(), "");
}

}  // namespace
}  // namespace pm
