#include "EventoS1005.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

namespace {

// A rate as "#,##0.000" with the Brazilian separators.
QString taxa(const Field &f)
{
    return (f.isNull() ? Currency() : f.asCurrency()).toBrazilian(3);
}

} // namespace

EstabelecimentoS1005 estabelecimentoDaLinha(ClientDataSet &d)
{
    auto c = [&d](const char *nome) { return textoCampo(d.fieldByName(QString::fromLatin1(nome))); };
    EstabelecimentoS1005 e;
    e.codigo = d.fieldByName(QStringLiteral("CODIGO")).asInteger();
    e.nome = c("NOME");
    e.tpInsc = c("TIPO_INSC");
    e.nrInsc = c("INSCRICAO");
    e.iniValid = c("ES1005_16");
    e.fimValid = c("ES1005_17");
    e.cnaePrep = c("CNAE");
    e.aliqRat = c("ALQ_CNAE");
    e.fap = taxa(d.fieldByName(QStringLiteral("ALQ_FAP")));
    {
        const Field &fap = d.fieldByName(QStringLiteral("ALQ_FAP"));
        e.fatorFap = fap.isNull() ? Currency() : fap.asCurrency();
    }
    e.aliqRatAjust = taxa(d.fieldByName(QStringLiteral("ALQ_RAT")));
    e.tpProcRat = c("ES1005_25");
    e.nrProcRat = c("ES1005_26");
    e.codSuspRat = c("ES1005_27");
    // The radios of the FAP process, the CAEPF, the building site and the apprentices
    // keep their captions; the file carries the layout's codes.
    e.tpProcFap = codigoDaOpcao(c("ES1005_29"), {{"Administrativo", "1"}, {"Judicial", "2"}, {"Processo FAP", "4"}});
    e.nrProcFap = c("ES1005_30");
    e.codSuspFap = c("ES1005_31");
    e.tpCaepf = codigoDaOpcao(c("ES1005_33"),
                              {{"Contribuinte Individual", "1"}, {"Produtor Rural", "2"}, {"Segurado Especial", "3"}});
    e.indSubstPatrObra = codigoDaOpcao(c("ES1005_35"), {{"Contribuição Patronal Substituida", "1"},
                                                        {"Contribuição Patronal Não Substituida", "2"}});
    e.regPt = c("ES1005_37");
    e.contApr = codigoDaOpcao(c("ES1005_39"),
                              {{"Dispensado de acordo com a lei", "0"},
                               {"Dispensado, mesmo que parcialmente, em virtude de processo judicial", "1"},
                               {"Obrigado", "2"}});
    e.nrProcJudApr = c("ES1005_40");
    e.contEntEd = codigoDaOpcao(c("ES1005_41"), {{"Sim", "S"}, {"Não", "N"}});
    e.nrInscEntEduc = c("ES1005_43");
    e.contPCD = c("ES1005_45");
    e.nrProcJudPCD = c("ES1005_46");
    return e;
}

FaltasEvento faltasS1005(const EstabelecimentoS1005 &e, const QString &modo)
{
    FaltasEvento f;
    f.exige(QStringLiteral("14-Tipo Inscrição"), e.tpInsc);
    f.exige(QStringLiteral("15-Inscrição"), e.nrInsc);
    // ideEstab/nrInsc of type 1 (TS_cnpj): eSocial refuses wrong check digits.
    if (e.tpInsc.trimmed() == QLatin1String("1")) {
        QStringList documentos;
        confereDocumento(documentos, e.nrInsc, Documento::CNPJ, QStringLiteral("15-Inscrição"), false);
        for (const QString &d : documentos)
            f.problema(d);
    }
    f.validade(QStringLiteral("16-Dt. Inicial"), e.iniValid, true);
    f.validade(QStringLiteral("17-Dt. Final"), e.fimValid, false);
    if (!modoExclusao(modo)) {
        f.exige(QStringLiteral("19-CNAE"), e.cnaePrep);
        f.exige(QStringLiteral("21-CNAE (alíquota RAT)"), e.aliqRat);
        // Leiaute S-1.3, aliqGilrat/fap: the factor goes from 0,5000 to 2,0000 (Decreto
        // 3.048/1999, art. 202-A).
        if (e.fatorFap < Currency::fromRaw(Currency::Scale / 2)
            || e.fatorFap > Currency::fromInt(2))
            f.problema(QStringLiteral("22-FAP entre 0,5000 e 2,0000 (informado %1)").arg(e.fap));
        // Leiaute S-1.3, procAdmJudRat/procAdmJudFap: a process goes with its type and the
        // suspension code the S-1070 gave it.
        if (!e.nrProcRat.trimmed().isEmpty()) {
            f.exige(QStringLiteral("25-Tipo (processo RAT)"), e.tpProcRat);
            f.exige(QStringLiteral("27-Código (processo RAT)"), e.codSuspRat);
        }
        if (!e.nrProcFap.trimmed().isEmpty()) {
            f.exige(QStringLiteral("29-Tipo (processo FAP)"), e.tpProcFap);
            f.exige(QStringLiteral("31-Código (processo FAP)"), e.codSuspFap);
        }
    }
    return f;
}

void gravaEstabelecimentoS1005(ArquivoEvento &a, const EstabelecimentoS1005 &e, const QString &modo)
{
    a.secao(QStringLiteral("ideEstab"));
    a.chave(QStringLiteral("tpInsc"), e.tpInsc);
    a.chave(QStringLiteral("nrInsc"), e.nrInsc);
    a.chave(QStringLiteral("iniValid"), e.iniValid);
    a.chave(QStringLiteral("fimValid"), e.fimValid);
    a.separador();
    if (modoExclusao(modo))
        return;

    // Leiaute S-1.3 (evtTabEstab/dadosEstab): an optional group goes only with its
    // required fields; the adjusted rate, the time-clock, apprentice-hiring and
    // disabled-quota indicators are no longer declared.
    auto tem = [](const QString &v) { return !v.trimmed().isEmpty(); };
    auto grupo = [&](const char *nome) {
        a.separador();
        a.secao(QString::fromLatin1(nome));
    };
    a.secao(QStringLiteral("dadosEstab"));
    a.chave(QStringLiteral("cnaePrep"), e.cnaePrep);
    grupo("aliqGilrat");
    a.chave(QStringLiteral("aliqRat"), e.aliqRat);
    a.chave(QStringLiteral("fap"), e.fap);
    if (tem(e.nrProcRat)) {
        grupo("procAdmJudRat");
        a.chave(QStringLiteral("tpProc"), e.tpProcRat);
        a.chave(QStringLiteral("nrProc"), e.nrProcRat);
        a.chave(QStringLiteral("codSusp"), e.codSuspRat);
    }
    if (tem(e.nrProcFap)) {
        grupo("procAdmJudFap");
        a.chave(QStringLiteral("tpProc"), e.tpProcFap);
        a.chave(QStringLiteral("nrProc"), e.nrProcFap);
        a.chave(QStringLiteral("codSusp"), e.codSuspFap);
    }
    if (tem(e.tpCaepf)) {
        grupo("infoCaepf");
        a.chave(QStringLiteral("tpCaepf"), e.tpCaepf);
    }
    if (tem(e.indSubstPatrObra)) {
        grupo("infoObra");
        a.chave(QStringLiteral("indSubstPatrObra"), e.indSubstPatrObra);
    }
    if (tem(e.nrProcJudApr) || tem(e.nrInscEntEduc)) {
        grupo("infoApr");
        if (tem(e.nrProcJudApr))
            a.chave(QStringLiteral("nrProcJud"), e.nrProcJudApr);
        if (tem(e.nrInscEntEduc)) {
            grupo("infoEntEduc01");
            a.chave(QStringLiteral("nrInsc"), e.nrInscEntEduc);
        }
    }
    if (tem(e.nrProcJudPCD)) {
        grupo("infoPCD");
        a.chave(QStringLiteral("nrProcJud"), e.nrProcJudPCD);
    }
}

} // namespace zuzaz
