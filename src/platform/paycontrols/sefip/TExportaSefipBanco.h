#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// What the writer of the SEFIP program's own database takes: the responsible, the movement, the
// companies and, for retention on services, their takers.
enum TAcaoRecSefip { arNenhum = 0, arNormal = 1, arSemMovimento = 2, arExclusao = 3 };
enum TOpcaoSimples { osNenhum = 0, osNao = 1, osSim = 2, osSimFatSuperior = 3, osNaoProdRuralPF = 4, osNaoLiminar = 5, osSimLiminar = 6 };
enum TTipoMsgErro { meNenhum = 0, meDirRemoto = 1, meDirInvalido = 2, meSefipAberta = 3, meAcessoNegado = 4 };

struct TSefipContato {
    std::string FNumeroDoc, FNome, FEmail;
};
struct TSefipResponsavel {
    std::string FRazaoSocial, FCEP, FCidade, FBairro, FEndereco, FUF, FDDD, FTelefone, FNumeroDoc;
    TSefipContato FContato;
};
struct TSefipMovimentacao {
    std::string FCompetencia;  // "MM/YYYY", or "13/YYYY"
    int FCodRecolhimento = 0;
    TAcaoRecSefip FAcao = arNenhum;
    void SetAcaoRecolhimento(TAcaoRecSefip acao) { FAcao = acao; }
};
struct TSefipMovEmpresa {
    Currency FPercRAT;
    int FOutrasEnt = 0;
    TOpcaoSimples FSimples = osNenhum;
};
struct TSefipTomadores {
    int64_t FCodTom = 0;
    std::string FRazaoSocial, FCEP, FCidade, FBairro, FEndereco, FUF, FDDD, FTelefone, FNumeroDoc;
    Currency FValRet;
    bool FInfRet = false;
};
struct TSefipFAPEstab {
    int FCNAEPrepond = 0;
};
struct TSefipEmpresas {
    int FCodEmp = 0;
    std::string FRazaoSocial;
    int FCodGPS = 0;  // FPAS
    std::string FCEP, FCidade, FBairro, FEndereco, FUF, FDDD, FTelefone, FNumeroDoc;
    int FCNAE = 0;
    Currency FPercFAP;
    void SetPercFAP(Currency fap) { FPercFAP = fap; }
    TSefipFAPEstab FFAPEstab;
    int FCodPagamento = 0;
    bool FExportou = false;
    TSefipMovEmpresa FMovimento;
    std::vector<TSefipTomadores> FListaTomador;
};

// The writer of the SEFIP program's database: it takes the objects above and stores them in the
// program's own database in its folder. The SEFIP program runs only on Windows; no writer exists
// here, so the screens that use one tell the person to install the program.
class TExportaSefipBanco {
public:
    virtual ~TExportaSefipBanco() = default;

    std::function<void(const std::string&)> OnInconsResp, OnInconsEmp, OnInconsMov;
    std::function<void(TTipoMsgErro, const std::string&)> OnErro;

    TSefipResponsavel FResponsavel;
    TSefipMovimentacao FMovimentavao;
    std::vector<TSefipEmpresas> FListaEmpresa;
    bool CopiarArquivosSefip = false;

    void Clear() {
        FResponsavel = {};
        FMovimentavao = {};
        FListaEmpresa.clear();
    }
    void SetDirSefip(std::string dir) { dirSefip_ = std::move(dir); }
    const std::string& DirSefip() const { return dirSefip_; }

    // Whether the program's database can be used; otherwise it tells why through OnErro.
    virtual bool TestaConexao() = 0;
    // Writes the responsible, the movement, every company listed and its takers; sets FExportou of
    // each company written; true on success.
    virtual bool ExportaDados() = 0;

private:
    std::string dirSefip_;
};

}  // namespace pm
