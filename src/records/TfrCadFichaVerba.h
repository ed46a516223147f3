#pragma once
#include <string>
#include <vector>

#include "records/TfrCadFichaFolha.h"

namespace pm {

class TDAOFactory;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Verba_Search;
class TLabel;

// What sets the verba sheets apart in their registers.
struct TDescricaoFichaVerba {
    const char* caption;
    const char* arvore;       // the tree consult whose rights apply and which may open it
    const char* tabela;
    const char* colunaRef;    // competence
    const char* colunaQtd;    // quantity; nullptr when the register shows none
    const char* colunaValor;
    const char* colunaTipo;   // origin kind
    const char* colunaCC;
    const char* nomeQtd;      // name of the quantity edit
    const char* nomeValor;    // name of the value edit; nullptr: the value is the quantity typed
    const char* oriundoDaFolha;   // a calculated row loaded
    const char* calculoExistente; // a normal payroll stored in the competence
    std::vector<std::string> classificacoes;  // empty: any verba
    const char* nomeValorOculto;  // without a value edit, the hidden one that carries the quantity as value
};

// A register of rows kept by hand (origin 9999) in a verba sheet: refused where a normal payroll
// is stored in the competence; the rows calculated are shown, never changed.
class TfrCadFichaVerba : public TfrCadFichaFolha {
public:
    static constexpr int kOrigemManual = 9999;

    TfrCadFichaVerba(TComponent* owner, const TDescricaoFichaVerba& descricao);

    TLabel* lbCODVERBA;
    TEdit_Verba_Search* edCODVERBA;
    TLabel* lbReferencia;
    TEdit_Competencia_VEK* edReferencia;
    TLabel* lbQuantidade = nullptr;
    TEdit_Numerico_Padrao_VEK* edQuantidade = nullptr;
    TLabel* lbValor;
    TEdit_Numerico_Padrao_VEK* edValor;

    const TDescricaoFichaVerba& Descricao() const { return FDescricao; }

protected:
    void FormCreate() override;
    virtual std::unique_ptr<TDAOFactory> CriaFicha() = 0;

private:
    void Botoes(bool habilitados);
    void Recusa(const char* mensagem);
    void AfterLoadFields(TObject* sender);
    void ValidaOK(bool& inconsistente);

    const TDescricaoFichaVerba& FDescricao;
    TDAOFactory* FFicha = nullptr;
};

}  // namespace pm
