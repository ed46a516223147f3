#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/paycontrols/tables/TServicosTabelas.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TGroupBox;
class TLabel;
class TLogEvent;

// "Importação de tabelas": fetches the statutory tables of a range of competences from the
// installation's table services and writes them: INSS, IR and IR reduction into the tables
// whose codes are typed, salário família, salário mínimo and the Selic rates. The table screens
// open it with the kind ticked (object 0 of the list), its table code (object 1) and the
// competence they were starting (object 2, "MM/YYYY"; both ends of the range).
//
// Each kind is checked whole before anything of it is written (a table out of form is named
// and not written) and written in one transaction with its audit entry, each competence
// replacing the stored one whole; a failure of one kind leaves its tables as they were, names
// the cause in its result line, and the next kind goes on. The result lines are shown at the
// end and the screen closes, unless a ticked kind lacked its code ("Campo obrigatório.").
class TfrProcessoImportacaoTabelas : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcessoImportacaoTabelas(TComponent* owner);

    TLabel* lbREFINI;
    TEdit_Competencia_VEK* edREFINI;
    TLabel* lbREFFIM;
    TEdit_Competencia_VEK* edREFFIM;
    TLabel* lbFiltro;
    TComboBox* cbFiltro;
    TGroupBox* gbTabelas;
    TCheckBox* ckINSS;
    TEdit_Codigo_Search_VEK* edCODINSS;
    TCheckBox* ckIR;
    TEdit_Codigo_Search_VEK* edCODIR;
    TCheckBox* ckIRRedutor;
    TEdit_Codigo_Search_VEK* edCODIRRED;
    TCheckBox* ckSF;
    TCheckBox* ckSM;
    TCheckBox* ckSelic;
    TEdit_Codigo_Padrao* edCODIND;

    void SetListaObj(const TListaObj& lista) override;
    // Where the tables come from; by default the services of the host's settings ("tables.url").
    void SetServicos(TServicosTabelas servicos) { servicos_ = std::move(servicos); }
    // The lines of the last run, as shown.
    const std::vector<std::string>& Resultado() const { return resultado_; }

protected:
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void Processo() override;
    void FimProcesso() override;

private:
    struct TTipo;
    template <class Tabela>
    void Importa(const TTipo& tipo, IServicoTabelas<Tabela>& servico, int codigo);
    // The code of a ticked kind, or nothing after telling the person ("Campo obrigatório.").
    std::optional<int> CodigoInformado(TEdit_Codigo_Padrao& edit);
    void Adiciona(std::string linha, bool gravou = false);
    void Marca(TCheckBox* caixa, TEdit_Codigo_Padrao* codigo);

    TLogEvent* logCarga_;
    std::optional<TServicosTabelas> servicos_;
    std::vector<std::string> resultado_;
    int de_ = 0;
    int ate_ = 0;
    bool faltouCodigo_ = false;
};

}  // namespace pm
