#include "EventoS1020.h"

#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

QString codigoLotacao(const QString &prefixo, qint64 codigo)
{
    return prefixo.trimmed() + StrZero(codigo, 5);
}

LotacaoS1020 lotacaoDaLinha(ClientDataSet &d, const QString &prefixo)
{
    auto c = [&d](const char *nome) { return textoCampo(d.fieldByName(QString::fromLatin1(nome))); };
    LotacaoS1020 l;
    l.codigo = d.fieldByName(QStringLiteral("CODIGO")).asInteger();
    l.descricao = c("DESCRICAO");
    l.codLotacao = codigoLotacao(prefixo, l.codigo);
    l.iniValid = c("ES1020_15");
    l.fimValid = c("ES1020_16");
    l.tpLotacao = c("ES1020_18");
    l.tpInsc = c("ES1020_19");
    l.nrInsc = c("ES1020_20");
    l.fpas = c("ES1020_22");
    l.codTercs = c("ES1020_23");
    l.codTercsSusp = c("ES1020_24");
    l.codTerc = c("ES1020_27");
    l.nrProcJud = c("ES1020_28");
    l.codSusp = c("ES1020_29");
    l.tpInscContrat = c("ES1020_31");
    l.nrInscContrat = c("ES1020_32");
    l.tpInscProp = c("ES1020_33");
    l.nrInscProp = c("ES1020_34");
    return l;
}

FaltasEvento faltasS1020(const LotacaoS1020 &l, const QString &modo)
{
    FaltasEvento f;
    f.validade(QStringLiteral("15-Dt. Inicial"), l.iniValid, true);
    f.validade(QStringLiteral("16-Dt. Final"), l.fimValid, false);
    if (!modoExclusao(modo)) {
        f.exige(QStringLiteral("18-Tipo"), l.tpLotacao);
        f.exige(QStringLiteral("22-FPAS"), l.fpas);
        f.exige(QStringLiteral("23-Código"), l.codTercs);
    }
    return f;
}

void gravaLotacaoS1020(ArquivoEvento &a, const LotacaoS1020 &l, const QString &modo)
{
    a.secao(QStringLiteral("ideLotacao"));
    a.chave(QStringLiteral("codLotacao"), l.codLotacao);
    a.chave(QStringLiteral("iniValid"), l.iniValid);
    a.chave(QStringLiteral("fimValid"), l.fimValid);
    a.separador();
    if (modoExclusao(modo))
        return;
    a.secao(QStringLiteral("dadosLotacao"));
    a.chave(QStringLiteral("tpLotacao"), l.tpLotacao);
    a.chave(QStringLiteral("tpInsc"), l.tpInsc);
    a.chave(QStringLiteral("nrInsc"), l.nrInsc);
    a.separador();
    a.secao(QStringLiteral("fpasLotacao"));
    a.chave(QStringLiteral("fpas"), l.fpas);
    a.chave(QStringLiteral("codTercs"), l.codTercs);
    a.chave(QStringLiteral("codTercsSusp"), l.codTercsSusp);
    // Leiaute S-1.3: the optional groups go only with their required fields.
    if (!l.nrProcJud.trimmed().isEmpty()) {
        a.separador();
        a.secao(QStringLiteral("procJudTerceiro01"));
        a.chave(QStringLiteral("codTerc"), l.codTerc);
        a.chave(QStringLiteral("nrProcJud"), l.nrProcJud);
        a.chave(QStringLiteral("codSusp"), l.codSusp);
    }
    if (!l.nrInscContrat.trimmed().isEmpty()) {
        a.separador();
        a.secao(QStringLiteral("infoEmprParcial"));
        a.chave(QStringLiteral("tpInscContrat"), l.tpInscContrat);
        a.chave(QStringLiteral("nrInscContrat"), l.nrInscContrat);
        a.chave(QStringLiteral("tpInscProp"), l.tpInscProp);
        a.chave(QStringLiteral("nrInscProp"), l.nrInscProp);
    }
}

} // namespace zuzaz
