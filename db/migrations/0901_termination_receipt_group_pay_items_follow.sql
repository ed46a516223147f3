-- The pay items of a termination-receipt group go with it: left behind they would feed the next
-- group that takes the key.
set term ^ ;
create trigger TRG_KPX_BASE_MTE_TCONFRESC_AD for KPX_BASE_MTE_TCONFRESC
active after delete position 0
as
begin
    delete from KPX_BASE_MTE_TVERBASCONF where BDCHAVECONF = old.BDCHAVECONF;
end^
set term ; ^
