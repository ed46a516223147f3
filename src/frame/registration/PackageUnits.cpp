/*
 * Assembles the frame's unit list: a fixed block of data modules, the messages consult and
 * class-less units, followed by the units that the table and verbas subsystems supply. The result
 * is one flat vector whose order matters, since TModulePackage starts units in vector order and
 * shuts them down in reverse.
 */
#include "frame/registration/PackageUnits.h"

#include "frame/datamodules/TdmFolhaCadastro.h"
#include "frame/datamodules/TdmFolhaConsulta.h"
#include "frame/datamodules/TdmFolhaEmpresaCadastro.h"
#include "frame/datamodules/TdmFolhaEmpresaConsulta.h"
#include "frame/messages/TfrConsultaMensagens.h"
#include "frame/tables/TableUnits.h"
#include "frame/verbas/VerbasUnits.h"

namespace pm {

std::vector<TPackageUnit> FrameUnits() {
    std::vector<TPackageUnit> units{
        ClassUnit<TdmFolhaCadastro>("udmFolhaCadastro", TClassKind::DataModule, ""),
        ClassUnit<TdmFolhaConsulta>("udmFolhaConsulta", TClassKind::DataModule, ""),
        ClassUnit<TdmFolhaEmpresaCadastro>("udmFolhaEmpresaCadastro", TClassKind::DataModule, ""),
        ClassUnit<TdmFolhaEmpresaConsulta>("udmFolhaEmpresaConsulta", TClassKind::DataModule, ""),
        InGroup("Mensagens", UnderRight("TfrProcessoMensagemColaborador",
                                        ClassUnit<TfrConsultaMensagens>("uConsultaMensagens", TClassKind::Consult,
                                                                        "Consulta de mensagens"))),

        // Bases that are only derived from, and a viewer its caller creates directly: their
        // units register nothing. Their subsystems take these rows over into their own groups.
        LibraryUnit("uAutoThreadFolhaPadrao"),
        LibraryUnit("uAmbienteConferenciaFolhaPadrao"),
        LibraryUnit("uConsImagemNordaSocial"),
    };
    // Each group is taken by value because the elements of a braced list are const; with a const
    // reference, the std::move below would quietly copy every unit. The order of the calls here is
    // the order of the groups in the result.
    for (auto group : {InGroup("Tabelas/INSS", InssTableUnits()), InGroup("Tabelas/IRRF", IrTableUnits()),
                       InGroup("Tabelas/Salário mínimo e salário-família", SalarioTableUnits()),
                       InGroup("Tabelas/Sindicatos patronais", SindicatoTableUnits()),
                       InGroup("Tabelas", ImportacaoTableUnits()), VerbasUnits()}) {
        for (auto& unit : group) units.push_back(std::move(unit));
    }
    return units;
}

}  // namespace pm
