-- Banks most payrolls pay into, by clearing code; a bank not listed prints its code on the slip.
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (1, 'Banco do Brasil S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (33, 'Banco Santander (Brasil) S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (41, 'Banco do Estado do Rio Grande do Sul S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (70, 'Banco de Brasília S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (77, 'Banco Inter S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (104, 'Caixa Econômica Federal') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (237, 'Banco Bradesco S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (260, 'Nu Pagamentos S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (336, 'Banco C6 S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (341, 'Itaú Unibanco S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (422, 'Banco Safra S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (748, 'Banco Cooperativo Sicredi S.A.') matching (BDCODBAN);
update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (756, 'Banco Cooperativo do Brasil S.A.') matching (BDCODBAN);
