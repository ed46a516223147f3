/*
 * Fills a register's edits from a CNPJ lookup. Execute reads the typed CNPJ, asks the person if
 * told to, validates the number, queries the service, finds the registered city and only then
 * writes the edits. The edits must be set beforehand through SetCamposBuscaDadosContribuinte, of
 * which only the CNPJ edit is required. The service client is created on first use and kept for
 * later calls.
 */
#include "platform/screens/staff/TDadosContribuinteOnline.h"

#include "platform/core/CpfCnpj.h"
#include "platform/screens/staff/EnderecoOnline.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/TConsultasCadastroHttps.h"

namespace pm {

TDadosContribuinteOnline::TDadosContribuinteOnline(TComponent* owner) : TComponent(owner) {}

TDadosContribuinteOnline::~TDadosContribuinteOnline() = default;

IConsultaCnpj* TDadosContribuinteOnline::Consulta(TForm& form) {
    // Once created, the client is reused, so a later change of the setting has no effect on this
    // object; while the setting is empty, it is read again on each call.
    if (!consulta_) {
        const std::string url = EnderecoDoServico(form, "consultas.cnpj_url");
        if (url.empty()) return nullptr;
        auto& tela = dynamic_cast<TfrSimples_VEK&>(form);
        consulta_ = TConsultasCadastroHttps::Cnpj(url, HttpsOptionsFromHost(tela.Host()));
    }
    return consulta_.get();
}

bool TDadosContribuinteOnline::Execute(TForm& form, bool confirmar) {
    // Each call drops an earlier pending request; only the branch for an empty CNPJ sets it again.
    pendente_ = false;
    if (campos_.cnpj == nullptr) throw Error("a busca de dados do contribuinte não tem o campo do CNPJ");
    IConsultaCnpj* consulta = Consulta(form);
    if (consulta == nullptr) {
        // Offered on every new record, the lookup stays quiet where it was never set up.
        if (!confirmar) DlgWarOk(&form, kNaoConfigurada);
        return false;
    }
    const std::string cnpj = StripDocumentMask(campos_.cnpj->Text());
    // The question comes before validation, so a person who declines sees no warning about the
    // number.
    if (confirmar) {
        if (DlgConfSimNao(&form, kPergunta) != mrYes) return false;
        if (cnpj.empty()) {
            // Looked up once the person has typed it.
            pendente_ = true;
            if (campos_.cnpj->CanFocus()) campos_.cnpj->SetFocus();
            return false;
        }
    }
    // Without `confirmar` an empty CNPJ also ends here, with the warning and the focus on its
    // edit.
    if (cnpj.size() != 14 || !IsValidCnpj(cnpj)) {
        DlgWarOk(&form, kCnpjInvalido);
        if (campos_.cnpj->CanFocus()) campos_.cnpj->SetFocus();
        return false;
    }
    std::optional<TDadosCnpjOnline> dados;
    // False means the lookup failed and the person was already told; an empty `dados` after
    // success means the CNPJ was not found.
    if (!ExecutaConsulta(form, kFalha, [&] { dados = consulta->Consulta(cnpj); })) return false;
    if (!dados) {
        DlgInfOk(&form, "O CNPJ " + MaskDocument(cnpj) + " não foi encontrado na receita federal.");
        return false;
    }
    const TEnderecoOnline endereco{dados->tipoLogradouro, dados->logradouro, dados->complemento, dados->bairro,
                                   dados->cep, dados->municipioIbge, dados->municipio, dados->uf};
    // Resolved before the first edit is written, so an exception from the city query leaves the
    // form unchanged.
    const std::optional<TCidadeOnline> cidade = CidadeDoEndereco(form, endereco);

    PreencheTexto(campos_.razaoSocial, dados->razaoSocial);
    PreencheTexto(campos_.nomeFantasia, dados->nomeFantasia);
    PreencheTipoLogradouro(campos_.tipoLogradouro, dados->tipoLogradouro);
    PreencheTexto(campos_.endereco, dados->logradouro);
    PreencheTexto(campos_.numero, dados->numero);
    PreencheTexto(campos_.complemento, dados->complemento);
    PreencheTexto(campos_.bairro, dados->bairro);
    // The hyphen goes after the fifth digit: 12345678 becomes 12345-678. An empty CEP clears the
    // edit.
    PreencheTexto(campos_.cep, dados->cep.empty() ? std::string() : dados->cep.substr(0, 5) + "-" + dados->cep.substr(5));
    campos_.cnpj->SetText(MaskDocument(cnpj));
    // A register without a city edit gets neither the code nor the warning. When the city is not
    // registered, the edit keeps its old value and the result is still true.
    if (cidade && campos_.cidade != nullptr) {
        campos_.cidade->Vale(cidade->codigo);
        if (auto* pesquisa = dynamic_cast<TEdit_Codigo_Search_VEK*>(campos_.cidade)) pesquisa->AtualizaDescricao();
    } else if (campos_.cidade != nullptr) {
        DlgWarOk(&form, AvisoCidadeNaoCadastrada(endereco));
    }
    return true;
}

}  // namespace pm
