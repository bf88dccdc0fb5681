object CompsFrame1: TCompsFrame1
  Width = 640
  Height = 400
  object Tabs1: TIWZQJQTabs
    Left = 10
    Top = 10
    Width = 400
    Height = 250
    object Sheet1: TIWZQJQTab
      Tabs = Tabs1
      Caption = 'Orders'
    end
    object Sheet2: TIWZQJQTab
      Tabs = Tabs1
      Caption = 'Customers'
    end
  end
  object Grid1: TIWZQJQGrid
    Left = 10
    Top = 270
    Width = 400
    Height = 120
    JQGridOptions.ColModel = <
      item
        Name = 'OrderNo'
      end
      item
        Name = 'Customer'
      end>
  end
end
