-- The calculation types of the payroll (numbered as the calculation screens number them) and the
-- items of each in which a verba sim can be mirrored by another pay item.
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (1, 'Folha normal') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (2, 'Adiantamento salarial') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (3, 'Adiantamento de 13º salário') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (4, '13º salário') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (5, 'Complemento de 13º salário') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (6, 'Férias') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (8, 'Folha complementar') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCTIPO (BDCODCTP, BDDESCTP) values (9, 'Rescisão') matching (BDCODCTP);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (1, 1, '0.005.0.1', 'DSR sobre rendimentos variáveis') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (1, 2, '0.005.0.2', 'DSR sobre horas extras') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (1, 3, '0.800.0.0', 'Férias no mês') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (2, 1, '2.001.0.0', 'Adiantamento salarial') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (3, 1, '4', 'Médias do adiantamento de 13º salário') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (4, 1, '5.000.0.0', '13º salário') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (4, 2, '5.000.0.1', 'Médias do 13º salário') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (5, 1, '5.000.0.1', 'Diferença das médias do 13º salário') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (6, 1, '6.001.0.0', 'Férias') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (6, 2, '6.001.0.1', 'Médias de férias') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (6, 3, '6.001.0.2', '1/3 constitucional de férias') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (6, 4, '6.002.0.0', 'Abono pecuniário') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (6, 5, '6.002.0.1', '1/3 do abono pecuniário') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (8, 1, '0.001.3.0', 'Diferenças de rendimentos variáveis') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (9, 1, '0.900.0.0', 'Aviso prévio indenizado') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (9, 2, '0.900.1.0', '13º salário proporcional') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (9, 3, '0.900.2.0', 'Férias vencidas') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (9, 4, '0.900.2.4', 'Férias proporcionais') matching (BDCODCTP, BDCODCIT);
update or insert into KPX_BASE_TCALCITENS (BDCODCTP, BDCODCIT, BDCLASSCIT, BDDESCCIT) values (9, 5, '0.900.2.5', '1/3 de férias proporcionais') matching (BDCODCTP, BDCODCIT);
