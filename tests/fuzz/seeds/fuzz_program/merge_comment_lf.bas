' Call Format for CFUNCTION is "  Demo "
CFUNCTION Demo INTEGER
00000001 AAAAAAAA
'main
BBBBBBBB
end cfunction ' x
CSUB other
END CSUB