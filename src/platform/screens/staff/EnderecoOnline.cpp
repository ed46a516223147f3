/*
 * Turns an address answered by an online lookup into what a staff form can hold, and wraps the
 * lookup call with its error messages. CidadeDoEndereco maps the IBGE code to a registered city
 * through TCidadeMGR, and the two Preenche functions write texts and the street type into
 * controls. ExecutaConsulta runs the caller's lookup, whose answer is usable only when it returns
 * true.
 */
#include "platform/screens/staff/EnderecoOnline.h"

#include "platform/core/Texts.h"
#include "platform/screens/staff/TCidadeMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/EConsultaOnline.h"
#include "platform/veklink/EHttpsError.h"

namespace pm {

namespace {

TfrSimples_VEK& Tela(TForm& form) {
    auto* tela = dynamic_cast<TfrSimples_VEK*>(&form);
    if (tela == nullptr) throw Error("a busca online precisa de uma tela do módulo: " + form.ClassName());
    return *tela;
}

// The first `maximo` characters of a UTF-8 text.
std::string Corta(const std::string& texto, size_t maximo) {
    size_t caracteres = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted and a
        // cut never splits one: "ção" with `maximo` 2 stops at byte 4, before the "o".
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && caracteres++ == maximo) return texto.substr(0, i);
    }
    return texto;
}

}  // namespace

std::optional<TCidadeOnline> CidadeDoEndereco(TForm& form, const TEnderecoOnline& endereco) {
    // Zero is the field's default and means no code came, so no query is made.
    if (endereco.municipioIbge == 0) return std::nullopt;
    TCidadeMGR cidades(Tela(form).Servico<DbContext>(), nullptr, false);
    const std::optional<int> codigo = cidades.CidadeDoIBGE(endereco.municipioIbge);
    if (!codigo || !cidades.SelectCidade(*codigo)) return std::nullopt;
    return TCidadeOnline{*codigo, cidades.FN("BDNOMCID").AsString(), cidades.FN("BDSIGLAUF").AsString()};
}

void PreencheTexto(TEdit* edit, const std::string& texto) {
    if (edit == nullptr) return;
    // A MaxLength of 0 means no limit, so the text then goes in whole.
    edit->SetText(edit->MaxLength() > 0 ? Corta(texto, static_cast<size_t>(edit->MaxLength())) : texto);
}

void PreencheTipoLogradouro(TComboBox* combo, const std::string& tipo) {
    if (combo == nullptr) return;
    const std::string procurado = ToUpper(RemoveAccents(tipo));
    for (int i = 0; i < combo->Items().Count(); ++i) {
        if (ToUpper(RemoveAccents(combo->Items()[i])) == procurado) {
            combo->SetItemIndex(i);
            return;
        }
    }
    combo->SetText(tipo);
}

std::string AvisoCidadeNaoCadastrada(const TEnderecoOnline& endereco) {
    std::string cidade = endereco.municipio.empty() ? std::string("do endereço") : endereco.municipio;
    if (!endereco.uf.empty()) cidade += " - " + endereco.uf;
    return "A cidade " + cidade + " não está cadastrada: informe a cidade do endereço.";
}

bool ExecutaConsulta(TForm& form, const char* falha, const std::function<void()>& consulta) {
    // Only these two lookup errors become a warning; any other exception passes on to the caller.
    try {
        consulta();
        return true;
    } catch (const EConsultaOnline& e) {
        DlgWarOk(&form, falha + std::string(e.what()) + ".");
    } catch (const EHttpsError& e) {
        DlgWarOk(&form, falha + std::string(e.what()) + ".");
    }
    return false;
}

std::string EnderecoDoServico(TForm& form, const char* setting) { return Tela(form).Host().Setting(setting); }

}  // namespace pm
