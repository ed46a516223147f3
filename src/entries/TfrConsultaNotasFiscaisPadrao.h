#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class DbContext;
class TLancamentoPadraoNFRHMGR;

// What tells apart the consults of the invoice entries.
struct TDescritorConsultaNF {
    std::string caption;
    std::string tela;  // the entry screen: its rights, and the opener whose company is listed
    std::vector<std::pair<std::string, std::string>> colunas;  // column, title ("Cód. empresa" hidden)
    std::unique_ptr<TLancamentoPadraoNFRHMGR> (*cria)(DbContext& db, TComponent* owner) = nullptr;
    void (*abre)(TLancamentoPadraoNFRHMGR& dao, int empresa) = nullptr;
    // How BDTIPONF reads: the texts of 0 and of the other values; none when the column is a plain one.
    std::pair<std::string, std::string> tipoNF;
    bool exclui = false;        // rows are deleted here (typed ones only)
    bool escritaFiscal = false;  // not for a company whose retentions go to the fiscal books
    std::vector<std::string> decimais4;  // columns shown with four decimals
};

// Base of the consults of the invoice entries: opened by the key edit of its entry screen, it
// lists the company typed there ("... - empresa <code> - <name>"); opened any other way it lists
// nothing. The origin kind shows as its name; an entry an integration placed is never deleted here.
class TfrConsultaNotasFiscaisPadrao : public TfrConsulta_Padrao_VEK {
public:
    TfrConsultaNotasFiscaisPadrao(TComponent* owner, const TDescritorConsultaNF& descritor);

    TFieldsContainerFolha* fcNotas;

protected:
    TDAOFactory* SetDAOFactory() override;
    void FormCreate() override;
    std::string MotivoNaoExclui(int registro) const override;

    const TDescritorConsultaNF& Descritor() const { return *descritor_; }
    // The company of the entry screen's key edit; 0 when not opened from it.
    int Empresa() const { return empresa_; }

private:
    bool EmpresaRetemINSS(int empresa) const;

    const TDescritorConsultaNF* descritor_;
    TLancamentoPadraoNFRHMGR* dao_ = nullptr;
    int empresa_ = 0;
};

}  // namespace pm
