#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entries/TReconciliacaoMV.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbRows.h"

namespace pm {

class DbContext;

// A versioned registration row a new FGTS/GPS version takes with it: its table, its competence
// column and whether only an employee (contract kind 0) has it.
struct TVersionadoMV {
    const char* tabela;
    const char* referencia;
    bool soEmpregado;
};

// One side of a person's links: the contracts of the companies or the self-employed
// registrations; where their entries and FGTS/GPS data are kept and how the messages name them.
struct TLadoMV {
    const char* tipo;                        // the kind the messages name
    const char* rotulo;                      // the owner in the messages
    bool terceiro;
    const char* entradas;                    // the entries' table
    std::vector<const char*> dono;           // the owner's columns in it
    std::vector<const char*> chaveEntrada;   // the entry's key
    const char* refIni;
    const char* refFim;
    const char* baseInss;
    const char* valorInss;
    const char* baseIrrf;
    const char* valorIrrf;
    const char* ordemEntradas;
    const char* soAutomatizadas;             // the condition of the entries the automation keeps
    std::vector<std::pair<const char*, DbValue>> fixosNova;  // what else a new entry holds
    const char* fgts;                        // the FGTS/GPS data
    const char* refFgts;
    const char* ocorrencia;
    std::vector<TVersionadoMV> versionados;  // copied, in this order, with a new version
};

// What the automation of the multiple links reads of one side of a person's links, each read in a
// read transaction of its own, and the statements its save runs. `dono` holds the values of the
// side's owner columns.
class TComandosMVAut {
public:
    // The owner's entries the automation keeps that are in force in the period (`final` 0: open),
    // in the side's order.
    static DbRows EntradasDoVinculo(DbContext& db, const TLadoMV& lado, const DbParams& dono, int inicial, int final);
    // The admission and termination competences of a contract; none when not stored.
    static std::optional<int> AdmissaoDoContrato(DbContext& db, int empresa, int colaborador);
    static std::optional<int> RescisaoDoContrato(DbContext& db, int empresa, int colaborador);
    // The owner's highest entry code (0: none).
    static int UltimoCodigo(DbContext& db, const TLadoMV& lado, const DbParams& dono);
    // The owner's FGTS/GPS rows of the period: the one in force at its start and those after it.
    static DbRows LinhasFgts(DbContext& db, const TLadoMV& lado, const DbParams& dono, int inicial, int final);
    // The owner's row of the versioned table in force at the competence; no row when none.
    static DbRows VersaoEmVigor(DbContext& db, const TLadoMV& lado, const TVersionadoMV& versionado, const DbParams& dono,
                                int competencia);

    // Closes another automation of the CPF at `novoFim`.
    static SqlCommand EncerraAutomacao(int novoFim, const std::string& cpf, int codigo, int refIni);
    static SqlCommand ExcluiEntrada(const TLadoMV& lado, const DbParams& chave);
    // The entry's period as `depois`, and its figures when they differ from `antes`.
    static SqlCommand AlteraEntrada(const TLadoMV& lado, const TEntradaMV& antes, const TEntradaMV& depois, const DbParams& chave);
    static SqlCommand InsereEntrada(const TLadoMV& lado, std::vector<std::pair<std::string, DbValue>> linha);
    // The occurrence of the owner's FGTS/GPS row of the competence.
    static SqlCommand AlteraOcorrencia(const TLadoMV& lado, int ocorrencia, const DbParams& dono, int competencia);
    // "update or insert" of the stored row `linha` of `linhas` under another competence: every
    // column the table keeps (computed ones aside), the columns of `troca` replaced, matched on
    // `chave`.
    static SqlCommand CopiaLinha(DbContext& db, const char* tabela, const DbRows& linhas, size_t linha,
                                 const std::vector<std::pair<std::string, DbValue>>& troca, const std::vector<const char*>& chave);
    // The automation saved: no longer marked changed, an open end stored as 0.
    static SqlCommand DesmarcaModificada(const std::string& cpf, int codigo);
};

}  // namespace pm
