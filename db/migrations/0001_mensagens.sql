-- Messages of the pay slips and receipts, shared by every company.
create table KPX_BASE_TMENSAGENS (
    BDCODMEN integer not null,
    BDDESCMEN varchar(200) not null,
    BDTXTMEN blob sub_type text,
    constraint PK_KPX_BASE_TMENSAGENS primary key (BDCODMEN)
);

-- A new message without a code takes the next one.
create sequence SEQ_KPX_BASE_TMENSAGENS;

set term ^ ;
create trigger TRG_KPX_BASE_TMENSAGENS_BI for KPX_BASE_TMENSAGENS
active before insert position 0
as
begin
    if (new.BDCODMEN is null) then
        new.BDCODMEN = next value for SEQ_KPX_BASE_TMENSAGENS;
end^
set term ; ^
