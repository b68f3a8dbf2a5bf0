#include "EventoS2200.h"

#include "CamposEvento.h"
#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A group whose keys are filled from the employee's columns, after its blank line; a key
// whose column is empty is left out, and so is the whole group when the column that
// carries it (`portadora`, else the first of the list) is empty.
void grupo(ArquivoEvento &a, const AdmissaoS2200 &adm, const char *secao,
           std::initializer_list<std::pair<const char *, const char *>> chaves, const char *portadora = nullptr)
{
    if (chaves.size() == 0 || adm.campo(portadora ? portadora : chaves.begin()->second).isEmpty())
        return;
    a.separador();
    a.secao(QString::fromLatin1(secao));
    for (const auto &[chave, coluna] : chaves)
        if (!adm.campo(coluna).isEmpty())
            a.chave(QString::fromLatin1(chave), adm.campo(coluna));
}

void opcional(ArquivoEvento &a, const char *chave, const QString &valor)
{
    if (!valor.isEmpty())
        a.chave(QString::fromLatin1(chave), valor);
}

// The worker's identification, address, disabilities, dependants and contact: the same
// groups in S-2200 and S-2300 (leiaute S-1.3, trabalhador) and, as "dadosTrabalhador"
// without the CPF and the birth, in the registry change S-2205 (alteracao/dadosTrabalhador,
// the nationality among its own keys).
void trabalhador(ArquivoEvento &a, const AdmissaoS2200 &adm, bool alteracaoCadastral = false)
{
    a.separador();
    a.secao(alteracaoCadastral ? QStringLiteral("dadosTrabalhador") : QStringLiteral("trabalhador"));
    if (!alteracaoCadastral)
        a.chave(QStringLiteral("cpfTrab"), adm.campo("CPF"));
    a.chave(QStringLiteral("nmTrab"), adm.campo("NOME"));
    a.chave(QStringLiteral("sexo"), adm.campo("SEXO") == QLatin1String("0") ? QStringLiteral("M") : QStringLiteral("F"));
    a.chave(QStringLiteral("racaCor"), adm.campo("RACA"));
    opcional(a, "estCiv", adm.campo("ESTCIV"));
    a.chave(QStringLiteral("grauInstr"), adm.campo("GRAU"));
    opcional(a, "nmSoc", adm.campo("ES2200_22"));

    if (alteracaoCadastral) {
        a.chave(QStringLiteral("paisNac"), adm.campo("NACIONALIDADE"));
    } else {
        a.separador();
        a.secao(QStringLiteral("nascimento"));
        a.chave(QStringLiteral("dtNascto"), adm.campo("DNASCTO"));
        a.chave(QStringLiteral("paisNascto"), adm.campo("ES2200_27"));
        a.chave(QStringLiteral("paisNac"), adm.campo("NACIONALIDADE"));
    }

    grupo(a, adm, "brasil",
          {{"tpLograd", "ES2200_62"}, {"dscLograd", "ENDERECO"}, {"nrLograd", "NUMERO"}, {"complemento", "COMPLEMENTO"},
           {"bairro", "BAIRRO"}, {"cep", "NUMCEP"}, {"codMunic", "ES2200_25"}, {"uf", "UF"}},
          "ENDERECO");
    grupo(a, adm, "exterior",
          {{"paisResid", "ES2200_71"}, {"dscLograd", "ES2200_72"}, {"nrLograd", "ES2200_73"},
           {"complemento", "ES2200_74"}, {"bairro", "ES2200_75"}, {"nmCid", "ES2200_76"}});
    // The quota mark (infoCota) belongs to an employment link (S-2200); S-2300's group has none.
    if (!adm.campo("ES2200_84").isEmpty() && !adm.semVinculo)
        grupo(a, adm, "infoDeficiencia",
              {{"defFisica", "ES2200_84"}, {"defVisual", "ES2200_85"}, {"defAuditiva", "ES2200_86"},
               {"defMental", "ES2200_87"}, {"defIntelectual", "ES2200_88"}, {"reabReadap", "ES2200_89"},
               {"infoCota", "ES2200_90"}, {"observacao", "ES2200_91"}});
    else if (!adm.campo("ES2200_84").isEmpty())
        grupo(a, adm, "infoDeficiencia",
              {{"defFisica", "ES2200_84"}, {"defVisual", "ES2200_85"}, {"defAuditiva", "ES2200_86"},
               {"defMental", "ES2200_87"}, {"defIntelectual", "ES2200_88"}, {"reabReadap", "ES2200_89"},
               {"observacao", "ES2200_91"}});

    int n = 0;
    for (const DependenteS2200 &d : adm.dependentes) {
        a.separador();
        a.secao(QStringLiteral("dependente") + StrZero(++n, 2));
        opcional(a, "tpDep", d.tpDep);
        a.chave(QStringLiteral("nmDep"), d.nome);
        a.chave(QStringLiteral("dtNascto"), data(d.nascto));
        opcional(a, "cpfDep", d.cpf);
        a.chave(QStringLiteral("depIRRF"), d.depIr == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        a.chave(QStringLiteral("depSF"), d.depSf == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        if (adm.semVinculo)
            a.chave(QStringLiteral("incTrab"), d.incTrab);  // required in S-2300
        else
            opcional(a, "incTrab", d.incTrab);
    }
    if (!adm.campo("FONE").isEmpty() || !adm.campo("EMAIL").isEmpty()) {
        a.separador();
        a.secao(QStringLiteral("contato"));
        opcional(a, "fonePrinc", adm.campo("FONE"));
        opcional(a, "emailPrinc", adm.campo("EMAIL"));
    }
}

void cargo(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    opcional(a, "nmCargo", adm.nmCargo);
    opcional(a, "CBOCargo", adm.cboCargo);
}

// Leiaute S-1.3, infoContrato/acumCargo of S-2200 and S-2206: whether the public post may be
// accumulated, declared by an employer of the public administration only.
void acumulacaoCargo(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    if (administracaoPublica(adm.natJurid))
        opcional(a, "acumCargo", adm.campo("ES2200_ACUMCARGO"));
}

void remuneracao(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    if (adm.campo("ES2200_157").isEmpty())
        return;
    a.separador();
    a.secao(QStringLiteral("remuneracao"));
    a.chave(QStringLiteral("vrSalFx"), adm.vrSalFx);
    a.chave(QStringLiteral("undSalFixo"), adm.campo("ES2200_157"));
    opcional(a, "dscSalVar", adm.campo("ES2200_158"));
}

// The workplace (localTrabGeral) and the contractual schedule (horContratual, with its
// description) of a link's contract: the same in S-2200 and S-2206.
void localEHorario(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    grupo(a, adm, "localTrabGeral", {{"tpInsc", "ES2200_165"}, {"nrInsc", "ES2200_166"}, {"descComp", "ES2200_167"}},
          "ES2200_166");
    if (!adm.campo("ES2200_179").isEmpty() && !adm.campo("ES2200_180").isEmpty())
        grupo(a, adm, "horContratual",
              {{"qtdHrsSem", "ES2200_178"}, {"tpJornada", "ES2200_179"}, {"tmpParc", "ES2200_181"},
               {"dscJorn", "ES2200_180"}},
              "ES2200_179");
}

void gravaS2300(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    a.separador();
    a.secao(QStringLiteral("infoTSVInicio"));
    a.chave(QStringLiteral("cadIni"), adm.campo("ES2200_112").isEmpty() ? QStringLiteral("N") : adm.campo("ES2200_112"));
    opcional(a, "matricula", adm.campo("ES2200_108"));
    a.chave(QStringLiteral("codCateg"), adm.campo("ES2200_152"));
    a.chave(QStringLiteral("dtInicio"), adm.campo("ADMISSAO"));
    opcional(a, "natAtividade", adm.campo("ES2200_119"));
    if (!adm.nmCargo.isEmpty() || !adm.cboCargo.isEmpty()) {
        a.separador();
        a.secao(QStringLiteral("cargoFuncao"));
        cargo(a, adm);
    }
    remuneracao(a, adm);
    grupo(a, adm, "FGTS", {{"dtOpcFGTS", "DATAFGTS"}});
    grupo(a, adm, "localTrabGeral", {{"tpInsc", "ES2200_165"}, {"nrInsc", "ES2200_166"}, {"descComp", "ES2200_167"}},
          "ES2200_166");
    grupo(a, adm, "afastamento", {{"dtIniAfast", "ES2200_201"}, {"codMotAfast", "ES2200_202"}});
    grupo(a, adm, "termino", {{"dtTerm", "ES2200_204"}});
}

} // namespace

QString tipoPlanoRP(const QString &armazenado)
{
    // The captions of the older layout's choice, kept by records saved before it changed
    // (leiaute S-1.3 TS_tpPlanRP: 1 capitalised fund, 2 pay-as-you-go fund).
    return codigoDaOpcao(armazenado, {{"Plano previdenciário ou único", "1"}, {"Plano financeiro.", "2"}}).trimmed();
}

bool administracaoPublica(const QString &natJurid)
{
    // Leiaute S-1.3, acumCargo: "natureza jurídica do declarante for igual a 1XX-X, 201-1 ou
    // 203-8" (table 21).
    const QString n = SoDigitos(natJurid.trimmed());
    return n.size() == 4 && (n.startsWith(QLatin1Char('1')) || n == QLatin1String("2011") || n == QLatin1String("2038"));
}

bool regimeProprio(const AdmissaoS2200 &adm)
{
    return adm.campo("ES2200_110") == QLatin1String("2");
}

bool abonoPermanenciaComInicio(const AdmissaoS2200 &adm)
{
    // Leiaute S-1.3, S-2200 infoEstatutario/dtIniAbono: only with the bonus ("S"); at an
    // initial load (cadIni S) whenever known, else only for a servant arriving by
    // redistribution, removal or change of CPF (tpProv 5, 8, 10), who must then give it.
    if (adm.campo("ES2200_ABONOPERM") != QLatin1String("S"))
        return false;
    if (adm.campo("ES2200_112") == QLatin1String("S"))
        return !adm.campo("ES2200_DTABONO").isEmpty();
    const QString tpProv = adm.campo("ES2200_142");
    return tpProv == QLatin1String("5") || tpProv == QLatin1String("8") || tpProv == QLatin1String("10");
}

namespace {
// The servant's plan in his own regime (leiaute S-1.3, infoEstatutario of S-2200 and
// S-2206): the type of plan, the ceiling of the general regime and the permanence bonus.
void planoRegimeProprio(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    a.chave(QStringLiteral("tpPlanRP"), tipoPlanoRP(adm.campo("ES2200_146")));
    a.chave(QStringLiteral("indTetoRGPS"), adm.campo("ES2200_TETORGPS"));
    a.chave(QStringLiteral("indAbonoPerm"), adm.campo("ES2200_ABONOPERM"));
}

// The link's registration: the eSocial one every other event of the worker carries
// (ES2200_108), the employee code when none was given.
QString matriculaDoVinculo(const AdmissaoS2200 &adm)
{
    return adm.campo("ES2200_108").isEmpty() ? adm.campo("CODIGO") : adm.campo("ES2200_108");
}

// The event's sequence, ideEvento and ideEmpregador, the same in S-2200, S-2300 and S-2205.
void identificacao(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), adm.indRetif);
    opcional(a, "nrRecibo", adm.nrRecibo);
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), adm.cnpj);
}
} // namespace

void gravaS2200(ArquivoEvento &a, const AdmissaoS2200 &adm)
{
    // Group and key names of leiaute S-1.3 (evtAdmissao, evtTSVInicio). A group without
    // the data that carries it is not written, nor an optional key without value.
    const bool s2200 = !adm.semVinculo;
    a.secao(s2200 ? QStringLiteral("evtAdmissao") : QStringLiteral("evtTSVInicio"));
    identificacao(a, adm);

    trabalhador(a, adm);
    if (!s2200) {
        gravaS2300(a, adm);
        return;
    }

    // The link, by the registration the worker's other events carry.
    a.separador();
    a.secao(QStringLiteral("vinculo"));
    a.chave(QStringLiteral("matricula"), matriculaDoVinculo(adm));
    a.chave(QStringLiteral("tpRegTrab"), adm.campo("ES2200_109"));
    a.chave(QStringLiteral("tpRegPrev"), adm.campo("ES2200_110"));
    a.chave(QStringLiteral("cadIni"), adm.campo("ES2200_112").isEmpty() ? QStringLiteral("N") : adm.campo("ES2200_112"));

    if (adm.campo("ES2200_109") == QLatin1String("2")) {
        a.separador();
        a.secao(QStringLiteral("infoEstatutario"));
        a.chave(QStringLiteral("tpProv"), adm.campo("ES2200_142"));
        a.chave(QStringLiteral("dtExercicio"), adm.campo("ES2200_145"));
        if (regimeProprio(adm)) {
            planoRegimeProprio(a, adm);
            if (abonoPermanenciaComInicio(adm))
                a.chave(QStringLiteral("dtIniAbono"), adm.campo("ES2200_DTABONO"));
        }
    } else {
        a.separador();
        a.secao(QStringLiteral("infoCeletista"));
        a.chave(QStringLiteral("dtAdm"), adm.campo("ADMISSAO"));
        a.chave(QStringLiteral("tpAdmissao"), adm.campo("ES2200_116"));
        a.chave(QStringLiteral("indAdmissao"), adm.campo("ES2200_117"));
        a.chave(QStringLiteral("tpRegJor"), adm.campo("ES2200_118"));
        a.chave(QStringLiteral("natAtividade"), adm.campo("ES2200_119"));
        opcional(a, "dtBase", adm.dtBase);
        a.chave(QStringLiteral("cnpjSindCategProf"), adm.campo("CNPJSIND"));
        grupo(a, adm, "FGTS", {{"dtOpcFGTS", "DATAFGTS"}});
        if (!adm.campo("ES2200_126").isEmpty() && !adm.campo("ES2200_134").isEmpty()) {
            grupo(a, adm, "trabTemporario", {{"hipLeg", "ES2200_126"}, {"justContr", "ES2200_127"}});
            grupo(a, adm, "ideEstabVinc", {{"tpInsc", "ES2200_133"}, {"nrInsc", "ES2200_134"}}, "ES2200_134");
        }
    }

    a.separador();
    a.secao(QStringLiteral("infoContrato"));
    cargo(a, adm);
    acumulacaoCargo(a, adm);
    a.chave(QStringLiteral("codCateg"), adm.campo("ES2200_152"));
    remuneracao(a, adm);
    grupo(a, adm, "duracao", {{"tpContr", "ES2200_160"}, {"dtTerm", "ES2200_161"}, {"clauAssec", "ES2200_162"}});
    localEHorario(a, adm);
    grupo(a, adm, "afastamento", {{"dtIniAfast", "ES2200_201"}, {"codMotAfast", "ES2200_202"}});
    grupo(a, adm, "desligamento", {{"dtDeslig", "ES2200_204"}});
}

void gravaS2205(ArquivoEvento &a, const AdmissaoS2200 &adm, const QDate &dtAlteracao)
{
    // Leiaute S-1.3, evtAltCadastral: the worker by CPF, the date of the change and the
    // registry data as they are now (the whole group, not only what changed).
    a.secao(QStringLiteral("evtAltCadastral"));
    identificacao(a, adm);
    a.separador();
    a.secao(QStringLiteral("ideTrabalhador"));
    a.chave(QStringLiteral("cpfTrab"), adm.campo("CPF"));
    a.separador();
    a.secao(QStringLiteral("alteracao"));
    a.chave(QStringLiteral("dtAlteracao"), data(dtAlteracao));
    trabalhador(a, adm, true);
}

void gravaS2206(ArquivoEvento &a, const AdmissaoS2200 &adm, const QDate &dtAlteracao)
{
    // Leiaute S-1.3, evtAltContratual: the link by CPF and registration, the date of the
    // change and the contract as it now stands (job, pay, duration, workplace, schedule).
    a.secao(QStringLiteral("evtAltContratual"));
    identificacao(a, adm);
    a.separador();
    a.secao(QStringLiteral("ideVinculo"));
    a.chave(QStringLiteral("cpfTrab"), adm.campo("CPF"));
    a.chave(QStringLiteral("matricula"), matriculaDoVinculo(adm));
    a.separador();
    a.secao(QStringLiteral("altContratual"));
    a.chave(QStringLiteral("dtAlteracao"), data(dtAlteracao));
    a.separador();
    a.secao(QStringLiteral("vinculo"));
    a.chave(QStringLiteral("tpRegPrev"), adm.campo("ES2200_110"));
    if (adm.campo("ES2200_109") == QLatin1String("1")) {
        a.separador();
        a.secao(QStringLiteral("infoCeletista"));
        a.chave(QStringLiteral("tpRegJor"), adm.campo("ES2200_118"));
        a.chave(QStringLiteral("natAtividade"), adm.campo("ES2200_119"));
        opcional(a, "dtBase", adm.dtBase);
        a.chave(QStringLiteral("cnpjSindCategProf"), adm.campo("CNPJSIND"));
    }
    // Leiaute S-1.3, S-2206 infoEstatutario: required of the statutory servant in a regime of
    // his own, left out of every other link.
    if (adm.campo("ES2200_109") == QLatin1String("2") && regimeProprio(adm)) {
        a.separador();
        a.secao(QStringLiteral("infoEstatutario"));
        planoRegimeProprio(a, adm);
    }
    a.separador();
    a.secao(QStringLiteral("infoContrato"));
    cargo(a, adm);
    acumulacaoCargo(a, adm);
    a.chave(QStringLiteral("codCateg"), adm.campo("ES2200_152"));
    remuneracao(a, adm);
    grupo(a, adm, "duracao", {{"tpContr", "ES2200_160"}, {"dtTerm", "ES2200_161"}});
    localEHorario(a, adm);
}

} // namespace zuzaz
