#include "EventoS1000.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

SoftwareHouse softwareHouseInstalacao(db::Connection &conn)
{
    SoftwareHouse sh;
    const auto r = conn.execute(QStringLiteral("select PAR_ID, PAR_VLTEXTO from PAR_SISTEMA where PAR_ID in "
                                               "('ES_SH_CNPJ', 'ES_SH_NOME', 'ES_SH_CONT', 'ES_SH_FONE', "
                                               "'ES_SH_MAIL')"));
    for (const auto &l : r.rows) {
        const QString id = l[0].toString().trimmed();
        const QString v = l[1].isNull() ? QString() : l[1].toString().trimmed();
        if (id == QLatin1String("ES_SH_CNPJ"))
            sh.cnpj = v;
        else if (id == QLatin1String("ES_SH_NOME"))
            sh.nmRazao = v;
        else if (id == QLatin1String("ES_SH_CONT"))
            sh.nmCont = v;
        else if (id == QLatin1String("ES_SH_FONE"))
            sh.telefone = v;
        else if (id == QLatin1String("ES_SH_MAIL"))
            sh.email = v;
    }
    return sh;
}

EmpregadorS1000 empregadorDaLinha(ClientDataSet &d)
{
    auto c = [&d](const char *nome) { return textoCampo(d.fieldByName(QString::fromLatin1(nome))); };
    EmpregadorS1000 e;
    e.nrInsc = c("CNPJ");
    e.iniValid = c("ES1000_14");
    e.fimValid = c("ES1000_15");
    e.nmRazao = c("RSOCIAL");
    e.classTrib = c("ES1000_18");
    e.natJurid = c("ES1000_19");
    e.indCoop = c("ES1000_20");
    // The page keeps "Sim" as 0 and "Não" as 1; the layout's indicators say yes with 1 (or "S").
    auto simNao = [&c](const char *nome, const char *sim, const char *nao) {
        return codigoDaOpcao(c(nome), {{"0", sim}, {"1", nao}, {"Sim", sim}, {"Não", nao}});
    };
    e.indConstr = simNao("ES1000_21", "1", "0");
    e.indDesFolha = simNao("ES1000_22", "1", "0");
    e.indOptRegEletron = simNao("ES1000_23", "1", "0");
    e.indEntEd = simNao("ES1000_24", "S", "N");
    e.indEtt = c("ES1000_25");
    e.nrRegEtt = c("ES1000_26");
    e.ideMinLei = c("ES1000_28");
    e.nrCertif = c("ES1000_29");
    e.dtEmisCertif = c("ES1000_30");
    e.dtVencCertif = c("ES1000_31");
    e.nrProtRenov = c("ES1000_32");
    e.dtProtRenov = c("ES1000_33");
    e.dtDou = c("ES1000_34");
    e.pagDou = c("ES1000_35");
    e.nmCtt = c("RESPON");
    e.cpfCtt = c("CPFRES");
    e.foneFixo = c("FONE_RESPONSAVEL");
    e.foneCel = c("ES1000_40");
    e.email = c("EMAIL_RESPONSAVEL");
    e.nrSiafi = c("ES1000_43");
    e.ideEFR = c("ES1000_45");
    e.cnpjEFR = c("ES1000_46");
    e.nmEnte = c("ES1000_48");
    e.uf = c("ES1000_49");
    e.codMunic = c("CODIBGE");
    e.indRPPS = c("ES1000_51");
    e.subteto = c("ES1000_52");
    const Field &vr = d.fieldByName(QStringLiteral("ES1000_53"));
    e.vrSubteto = vr.isNull() ? Currency() : vr.asCurrency();
    e.indAcordoIsenMulta = c("ES1000_55");
    e.indSitPJ = c("ES1000_64");
    // The radio stores "01" for the normal situation, "2" for the end of an estate and its
    // caption for leaving the country; the layout's indSitPF is 0, 1 and 2.
    e.indSitPF = codigoDaOpcao(c("ES1000_66"), {{"01", "0"}, {"2", "1"}, {"Saida Permanente do Pais", "2"}});
    return e;
}

FaltasEvento faltasS1000(const EmpregadorS1000 &e, const QString &modo)
{
    FaltasEvento f;
    f.exige(QStringLiteral("10-Nr Inscrição"), e.nrInsc);
    // ideEmpregador/nrInsc (TS_cnpj, or TS_cpf for an employer who is a person): eSocial
    // refuses wrong check digits and numbers of one repeated digit.
    QStringList documentos;
    confereInscricaoEmpregador(documentos, e.nrInsc, QStringLiteral("10-Nr Inscrição"), false);
    for (const QString &d : documentos)
        f.problema(d);
    f.validade(QStringLiteral("14-Dt Inicial"), e.iniValid, true);
    f.validade(QStringLiteral("15-Dt. Final"), e.fimValid, false);
    if (!modoExclusao(modo)) {
        f.exige(QStringLiteral("17-Nome do Empregador"), e.nmRazao);
        f.exige(QStringLiteral("18-Classificação Tributária"), e.classTrib);
        // Leiaute S-1.3, infoCadastro: both indicators are required.
        f.exige(QStringLiteral("22-Desoneração"), e.indDesFolha);
        f.exige(QStringLiteral("23-Ponto Eletrônico"), e.indOptRegEletron);
        // An exemption certificate goes whole (leiaute S-1.3, dadosIsencao).
        if (!e.nrCertif.trimmed().isEmpty()) {
            f.exige(QStringLiteral("28-Nome da Empresa que concedeu o certificado"), e.ideMinLei);
            f.exige(QStringLiteral("30-Data de Emissão"), e.dtEmisCertif);
            f.exige(QStringLiteral("31-Data de Vencimento"), e.dtVencCertif);
        }
    }
    return f;
}

void gravaS1000(ArquivoEvento &a, const EmpregadorS1000 &e, const QString &modo, const SoftwareHouse &)
{
    gravaCabecalhoEvento(a, QStringLiteral("[evtInfoEmpregador]"), modo, e.nrInsc, false);

    a.secao(QStringLiteral("idePeriodo"));
    a.chave(QStringLiteral("iniValid"), e.iniValid);
    a.chave(QStringLiteral("fimValid"), e.fimValid);
    if (modoExclusao(modo))
        return;
    a.separador();

    // Leiaute S-1.3 (evtInfoEmpregador/infoCadastro): the name, legal nature, contact,
    // public-body and software-house groups of the older layout are gone (eSocial reads
    // them from the CNPJ register); the register keeps them.
    a.secao(QStringLiteral("infoCadastro"));
    a.chave(QStringLiteral("classTrib"), e.classTrib);
    a.chave(QStringLiteral("indCoop"), e.indCoop);
    a.chave(QStringLiteral("indConstr"), e.indConstr);
    a.chave(QStringLiteral("indDesFolha"), e.indDesFolha);
    a.chave(QStringLiteral("indOptRegEletron"), e.indOptRegEletron);
    if (!e.cnpjEFR.trimmed().isEmpty())
        a.chave(QStringLiteral("cnpjEFR"), e.cnpjEFR);

    if (!e.nrCertif.trimmed().isEmpty()) {
        a.separador();
        a.secao(QStringLiteral("dadosIsencao"));
        a.chave(QStringLiteral("ideMinLei"), e.ideMinLei);
        a.chave(QStringLiteral("nrCertif"), e.nrCertif);
        a.chave(QStringLiteral("dtEmisCertif"), e.dtEmisCertif);
        a.chave(QStringLiteral("dtVencCertif"), e.dtVencCertif);
        a.chave(QStringLiteral("nrProtRenov"), e.nrProtRenov);
        a.chave(QStringLiteral("dtProtRenov"), e.dtProtRenov);
        a.chave(QStringLiteral("dtDou"), e.dtDou);
        a.chave(QStringLiteral("pagDou"), e.pagDou);
    }
    if (!e.indAcordoIsenMulta.trimmed().isEmpty()) {
        a.separador();
        a.secao(QStringLiteral("infoOrgInternacional"));
        a.chave(QStringLiteral("indAcordoIsenMulta"), e.indAcordoIsenMulta);
    }
}

} // namespace zuzaz
