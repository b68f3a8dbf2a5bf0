#pragma once

#include "ArquivoEvento.h"
#include "CamposEvento.h"

#include "platform/currency/Currency.h"

#include <QString>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

// The maker of the software, written in "[softwareHouse01]" of the employer event:
// configuration of the installation, kept in the system parameters ES_SH_CNPJ,
// ES_SH_NOME, ES_SH_CONT, ES_SH_FONE and ES_SH_MAIL (empty when not set).
struct SoftwareHouse {
    QString cnpj, nmRazao, nmCont, telefone, email;
};
SoftwareHouse softwareHouseInstalacao(db::Connection &conn);

// The employer's registration (S-1000) as the current EMPRESA row holds it; each member
// is named after the key it is written under.
struct EmpregadorS1000 {
    QString nrInsc;                           // CNPJ
    QString iniValid, fimValid;               // ES1000_14, ES1000_15
    QString nmRazao, classTrib, natJurid;     // RSOCIAL, ES1000_18, ES1000_19
    QString indCoop, indConstr, indDesFolha, indOptRegEletron, indEntEd, indEtt, nrRegEtt;  // ES1000_20 .. 26
    // "[dadosIsencao]": ES1000_28 .. ES1000_35 (the dates dd/mm/yyyy)
    QString ideMinLei, nrCertif, dtEmisCertif, dtVencCertif, nrProtRenov, dtProtRenov, dtDou, pagDou;
    // "[contato]": RESPON, CPFRES, FONE_RESPONSAVEL, ES1000_40, EMAIL_RESPONSAVEL
    QString nmCtt, cpfCtt, foneFixo, foneCel, email;
    QString nrSiafi;                          // ES1000_43
    QString ideEFR, cnpjEFR;                  // ES1000_45, ES1000_46
    // "[infoEnte]": ES1000_48, ES1000_49, CODIBGE, ES1000_51, ES1000_52, ES1000_53
    QString nmEnte, uf, codMunic, indRPPS, subteto;
    Currency vrSubteto;
    QString indAcordoIsenMulta;               // ES1000_55
    QString indSitPJ, indSitPF;               // ES1000_64, ES1000_66
};

EmpregadorS1000 empregadorDaLinha(ClientDataSet &empresa);

// What the event cannot go without, by the page's captions: the inscription and the
// validity start always; the name and the tax classification unless the action is an
// exclusion; a validity not in the "AAAA-MM" form; with an exemption certificate number,
// its granting body and its two dates.
FaltasEvento faltasS1000(const EmpregadorS1000 &e, const QString &modoLancamento);

// The whole "S1000.INI": its own header ("[evtInfoEmpregador]", no separator after
// "nrInsc="), "[idePeriodo]", then, unless the action is an exclusion, the groups of
// leiaute S-1.3: "[infoCadastro]", "[dadosIsencao]" with a certificate and
// "[infoOrgInternacional]" with its indicator.
void gravaS1000(ArquivoEvento &arq, const EmpregadorS1000 &e, const QString &modoLancamento, const SoftwareHouse &sh);

} // namespace zuzaz
